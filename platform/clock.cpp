/*
 * Serves the time either from the system clock or from a counter that moves only when told to,
 * chosen by one shared flag. Seconds and milliseconds both come through clock_now_ms, so they
 * follow the same source; real_monotonic_ms ignores the flag.
 */
#include "platform/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace platform {
namespace {
bool fake = false;
int64_t fake_ms = 0;
} // namespace

int64_t clock_now_ms() {
    if (fake) return fake_ms;
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t clock_now_seconds() {
    int64_t ms = clock_now_ms();
    // Rounds down before 1970 too, where plain division would round towards zero: -1 ms gives
    // -(1000 / 1000) = -1, not 0.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

LocalTime local_time(int64_t seconds) {
    std::time_t t = std::time_t(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string clock_text(int64_t seconds) {
    LocalTime lt = local_time(seconds);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", lt.hour, lt.minute, lt.second);
    return buf;
}

int64_t real_monotonic_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void clock_use_fake(int64_t start_ms) {
    fake = true;
    fake_ms = start_ms;
}

void clock_use_real() {
    fake = false;
    fake_ms = 0;
}

bool clock_is_fake() { return fake; }

void clock_advance_fake(int64_t ms) {
    if (fake && ms > 0) fake_ms += ms;
}

int64_t local_time_to_seconds(const LocalTime& t) {
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    // Lets mktime work out whether summer time applies.
    tm.tm_isdst = -1;
    std::time_t r = std::mktime(&tm);
    if (r == std::time_t(-1)) return -1;
    // mktime normalises impossible dates instead of refusing them: 31 April comes back as 1 May,
    // and the comparison turns that into -1.
    LocalTime back = local_time(r);
    if (back.year != t.year || back.month != t.month || back.day != t.day || back.hour != t.hour ||
        back.minute != t.minute || back.second != t.second)
        return -1;
    return int64_t(r);
}

} // namespace platform
