/*
 * Turns a UTC moment into local calendar fields, through the platform's zone or by adding a fixed
 * offset.
 */
#include "track/log_time_zone.h"

#include <chrono>

platform::LocalTime local_time_of(int64_t utc_seconds, std::optional<int> utc_offset_minutes) {
    if (!utc_offset_minutes) return platform::local_time(utc_seconds);
    using namespace std::chrono;
    sys_seconds local{seconds(utc_seconds + int64_t(*utc_offset_minutes) * 60)};
    // Rounds towards the past, so even before 1970 the time of day is not negative.
    sys_days day = floor<days>(local);
    year_month_day ymd{day};
    hh_mm_ss hms{local - day};
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())), int(hms.hours().count()),
            int(hms.minutes().count()), int(hms.seconds().count())};
}
