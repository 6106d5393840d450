#pragma once
// Several companions as the recording loop's one: each hears every line, fix,
// renewal, redraw and poll, in the order they were added; a key goes to the
// first that takes it.
#include <vector>

#include "track/recording_companion.h"

class RecordingCompanions final : public RecordingCompanion {
public:
    void add(RecordingCompanion& companion) { members_.push_back(&companion); }

    void begin() override;
    void end() override;
    void take_fix(float lat, float lon, const RmcFields& fields) override;
    void take_renewal(float lat, float lon) override;
    void chart_redrawn() override;
    void take_line(std::string_view line) override;
    bool take_key(int key) override;
    bool poll() override;

private:
    std::vector<RecordingCompanion*> members_;
};
