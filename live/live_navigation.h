#pragma once
// The live navigation's part of the session: what lives from one recording to
// the next (the targets heard, the anchor, the settings and the second receiver;
// the alarms are the session's alarm list's).
#include <optional>

#include "ais/ais_decoder.h"
#include "ais/anchor_watch.h"
#include "ais/closest_approach.h"
#include "ais/target_table.h"
#include "live/ais_receiver.h"
#include "live/collision_watch.h"
#include "live/own_ship.h"

namespace ais {

struct LiveSettings {
    CollisionLimits limits;                       // --cpa, --tcpa
    int64_t anchor_grace_ms = DEFAULT_ANCHOR_GRACE_MS; // --anchor-grace
    std::optional<float> keel_m;                  // --keel: the keel's depth below the transducer
};

// What covers the recording screen's left panel: nothing, or the last chosen
// of the target list (T) and the instrument panel (I).
enum class PanelCover { none, target_list, instruments };

struct LiveNavigation {
    LiveSettings settings;
    AisDecoder decoder;
    AisTargetTable targets;
    OwnShip own; // the latest fix taken, from the start of a recording on
    AnchorWatch anchor;
    PanelCover panel_cover = PanelCover::none;
    AisReceiver receiver; // --ais
};

} // namespace ais
