/*
 * Judges the receiver by the time since its last fix: begin and take_fix restart that interval,
 * poll raises the alarm once it has run out, and the next fix or end clears it. While the record
 * clock follows the receiver, fixes and stored ZDA times also feed it.
 */
#include "live/receiver_watch.h"

#include "gps/rmc_date_time.h"
#include "platform/clock.h"

namespace live {

std::string gps_lost_text(bool had_fix, const std::string& since) {
    return std::string(had_fix ? "*** GPS LOST since " : "*** NO GPS FIX since ") + since + " ***";
}

void ReceiverWatch::begin() {
    had_fix_ = false;
    since_ms_ = platform::clock_now_ms();
    since_seconds_ = track::record_clock_seconds(clock_, since_ms_);
}

void ReceiverWatch::end() { alarms::clear_alarm(alarms_, alarms::AlarmKind::gps_lost, 0); }

void ReceiverWatch::take_fix(float /*lat*/, float /*lon*/, const RmcFields& fields) {
    int64_t now = platform::clock_now_ms();
    // The clock takes this fix's UTC first, so that since_seconds_ below is read from it
    // afterwards.
    if (clock_.follows_receiver)
        if (std::optional<int64_t> utc = gps::rmc_utc_ms(fields)) track::take_receiver_utc(clock_, *utc, now);
    had_fix_ = true;
    since_ms_ = now;
    since_seconds_ = track::record_clock_seconds(clock_, now);
    alarms::clear_alarm(alarms_, alarms::AlarmKind::gps_lost, 0);
}

bool ReceiverWatch::poll() {
    int64_t now = platform::clock_now_ms();
    if (clock_.follows_receiver)
        if (auto zda = instruments::current_utc_time(store_, now))
            track::take_receiver_utc(clock_, zda->value, now - zda->age_ms);
    // A gap of exactly 10000 ms already counts as lost, and later polls raise the alarm again
    // until a fix comes.
    if (now - since_ms_ < GPS_LOST_AFTER_MS) return false;
    std::string since = track::record_clock_text(clock_, since_seconds_);
    alarms::raise_alarm(alarms_, alarms::AlarmKind::gps_lost, 0, gps_lost_text(had_fix_, since), now);
    return false;
}

} // namespace live
