#pragma once
// The instrument panel over the left panel (columns 1 to 20, rows 1 to 28), from
// the instrument store: depth, speed and course over ground in large figures,
// then heading, apparent and true wind, speed through the water, water
// temperature and the fix's quality. A value that is not current shows as
// dashes; one older than 2 s shows its age beside it.
#include <cstdint>
#include <optional>
#include <string>

#include "gps/instrument_store.h"
#include "platform/overlay.h"

namespace instruments {

// Where the depth shown is measured from.
enum class DepthReference { transducer, surface, keel };

struct PanelDepth {
    float metres;
    DepthReference reference;
    int64_t age_ms;
};

// The depth below the keel when keel_m (the keel's depth below the transducer,
// --keel) is given; otherwise as DPT's offset makes it (positive: below the
// surface, negative: below the keel), else below the transducer.
std::optional<PanelDepth> panel_depth(const InstrumentStore& store, std::optional<float> keel_m, int64_t now_ms);

void draw_instrument_panel(platform::OverlayPlane& plane, const InstrumentStore& store, std::optional<float> keel_m,
                           int64_t now_ms);

// Keeps the panel drawn while it is shown: at once when it appears, then once a
// second (the ages) and at the moment a value shown turns stale; cleared when
// it is hidden.
class InstrumentPanel {
public:
    void update(bool shown, const InstrumentStore& store, std::optional<float> keel_m, int64_t now_ms);
    void clear();

private:
    bool drawn_ = false;
    int64_t next_draw_ms_ = 0;
};

} // namespace instruments
