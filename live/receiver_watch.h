#pragma once
// What the recording hears of the receiver itself: whether it still gives fixes
// (no valid fix for 10 s raises the GPS lost alarm, which says since when and
// clears at the next fix), and its UTC for the record clock (--time gps): the
// date and time of each fix taken, and of its ZDA sentences (in the store).
#include <cstdint>
#include <string>

#include "alarms/alarm_list.h"
#include "gps/instrument_store.h"
#include "track/record_clock.h"
#include "track/recording_companion.h"

namespace live {

constexpr int64_t GPS_LOST_AFTER_MS = 10000;

// The alarm's words: since the last fix taken, or with none since the recording
// began, since then (times of day by the record clock).
std::string gps_lost_text(bool had_fix, const std::string& since);

class ReceiverWatch final : public RecordingCompanion {
public:
    ReceiverWatch(alarms::AlarmList& alarms, track::RecordClock& clock, const instruments::InstrumentStore& store)
        : alarms_(alarms), clock_(clock), store_(store) {}

    void begin() override;
    void end() override;
    void take_fix(float lat, float lon, const RmcFields& fields) override;
    void take_renewal(float /*lat*/, float /*lon*/) override {}
    void chart_redrawn() override {}
    void take_line(std::string_view /*line*/) override {}
    bool take_key(int /*key*/) override { return false; }
    bool poll() override;

private:
    alarms::AlarmList& alarms_;
    track::RecordClock& clock_;
    const instruments::InstrumentStore& store_;
    bool had_fix_ = false;      // in this recording
    int64_t since_ms_ = 0;      // the last fix taken, or the recording's start ...
    int64_t since_seconds_ = 0; // ... by the record clock
};

} // namespace live
