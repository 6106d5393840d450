/*
 * Splits a millisecond count into a calendar day and the time within it, then prints both as one
 * UTC string.
 */
#include "navmath/utc_time.h"

#include <chrono>
#include <cstdio>

std::string utc_time_text(int64_t ms, bool with_milliseconds) {
    using namespace std::chrono;
    sys_time<milliseconds> moment{milliseconds(ms)};
    // Rounding down keeps the time of day non-negative before 1970: -1 ms becomes 1969-12-31 and
    // 23:59:59.999.
    sys_days day = floor<days>(moment);
    year_month_day d{day};
    hh_mm_ss hms{floor<milliseconds>(moment - day)};
    char text[40];
    int n = std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", int(d.year()), unsigned(d.month()),
                          unsigned(d.day()), int(hms.hours().count()), int(hms.minutes().count()),
                          int(hms.seconds().count()));
    // n is the length written so far, so the suffix overwrites the first text's terminator.
    if (with_milliseconds) std::snprintf(text + n, sizeof text - size_t(n), ".%03dZ", int(hms.subseconds().count()));
    else std::snprintf(text + n, sizeof text - size_t(n), "Z");
    return text;
}
