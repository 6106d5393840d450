#pragma once
// The program's clock: the wall clock, or a fake one that scripted runs move.
#include <cstdint>
#include <string>

namespace platform {

struct LocalTime {
    int year;  // e.g. 2026
    int month; // 1-12
    int day;   // 1-31
    int hour, minute, second;
};

int64_t clock_now_ms();      // milliseconds since 1970
int64_t clock_now_seconds(); // whole seconds since 1970
LocalTime local_time(int64_t seconds);
// Local time of day as hh:mm:ss.
std::string clock_text(int64_t seconds);

// Monotonic milliseconds of the real machine, for frame pacing and measurements.
int64_t real_monotonic_ms();

void clock_use_fake(int64_t start_ms);
// Back to the wall clock.
void clock_use_real();
bool clock_is_fake();
void clock_advance_fake(int64_t ms);
// Seconds since 1970 of a local date and time, for --clock; -1 when it does not exist.
int64_t local_time_to_seconds(const LocalTime& t);

} // namespace platform
