#pragma once
// The MOB on the recording screen: M marks it (or asks to cancel it), each fix
// renews the readout and may make the mark the route's target, and the AIS
// devices that call for help are reported once a second. Absent with --classic.
#include <cstdint>

#include "live/mob_mark.h"
#include "live/mob_readout.h"
#include "track/recording_companion.h"

namespace live {

class MobWatch final : public RecordingCompanion {
public:
    explicit MobWatch(const MobParts& parts) : parts_(parts) {}

    void begin() override { layer_.changed(); }
    void end() override;
    void take_fix(float lat, float lon, const RmcFields& fields) override;
    void take_renewal(float /*lat*/, float /*lon*/) override {}
    void chart_redrawn() override { layer_.changed(); }
    void take_line(std::string_view /*line*/) override {}
    bool take_key(int key) override;
    bool poll() override;

private:
    MobParts parts_;
    MobLayer layer_;
    int64_t reported_second_ = -1; // of the program's clock, when the AIS devices were last looked at
};

} // namespace live
