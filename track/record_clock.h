#pragma once
// The clock that a recording's records and its "now" line read: the machine's,
// or with --time gps the receiver's UTC once it has given a valid date and time,
// carried on between its sentences by the program's clock (a computer without a
// clock of its own or a network). Whoever reads the receiver's date and time
// (RMC, ZDA) gives it here. Shown in local time: the machine's zone (TZ), or a
// fixed offset from UTC (--utc-offset).
#include <cstdint>
#include <optional>
#include <string>

#include "platform/clock.h"

namespace track {

struct RecordClock {
    bool follows_receiver = false;         // --time gps
    std::optional<int> utc_offset_minutes; // --utc-offset; none: the machine's zone
    // How far the receiver's UTC was ahead of the program's clock at its last
    // valid moment; none before the first.
    std::optional<int64_t> receiver_ahead_ms;
};

// A moment the receiver gave (ms since 1970, UTC) when the program's clock
// stood at now_ms; a clock that does not follow the receiver ignores it.
void take_receiver_utc(RecordClock& clock, int64_t utc_ms, int64_t now_ms);

// Whole seconds since 1970 (UTC) by the clock when the program's stands at now_ms.
int64_t record_clock_seconds(const RecordClock& clock, int64_t now_ms);

// The local time of such a moment, and its time of day as hh:mm:ss.
platform::LocalTime record_local_time(const RecordClock& clock, int64_t seconds);
std::string record_clock_text(const RecordClock& clock, int64_t seconds);

} // namespace track
