/*
 * Turns the program's clock into record time by adding the receiver's lead, then gives it as local
 * time; until a lead is known it counts as zero.
 */
#include "track/record_clock.h"

#include <cstdio>

#include "track/log_time_zone.h"

namespace track {

void take_receiver_utc(RecordClock& clock, int64_t utc_ms, int64_t now_ms) {
    if (clock.follows_receiver) clock.receiver_ahead_ms = utc_ms - now_ms;
}

int64_t record_clock_seconds(const RecordClock& clock, int64_t now_ms) {
    int64_t ms = now_ms + clock.receiver_ahead_ms.value_or(0);
    // Rounds down before 1970 too: -1500 ms gives -1 - 1 = -2, where plain division gives -1.
    return ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
}

platform::LocalTime record_local_time(const RecordClock& clock, int64_t seconds) {
    return local_time_of(seconds, clock.utc_offset_minutes);
}

std::string record_clock_text(const RecordClock& clock, int64_t seconds) {
    platform::LocalTime t = record_local_time(clock, seconds);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return text;
}

} // namespace track
