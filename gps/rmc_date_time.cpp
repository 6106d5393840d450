/*
 * Turns the date and time texts of an RMC record into one count of milliseconds, refusing wrong
 * lengths, non-digits and dates not in the calendar.
 */
#include "gps/rmc_date_time.h"

#include <chrono>
#include <cstring>

namespace gps {
namespace {

constexpr int64_t MS_PER_SECOND = 1000;

// Two digits at text[at], or -1.
int two_digits(const char* text, size_t at) {
    char tens = text[at], ones = text[at + 1];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return -1;
    return (tens - '0') * 10 + (ones - '0');
}

} // namespace

std::optional<int64_t> rmc_utc_ms(const RmcFields& fields) {
    const char* date = fields.date_text;
    const char* time = fields.utc_time;
    // The exact lengths keep two_digits inside the text. A short time field fails here too:
    // format_utc_time leaves NULs for its missing characters.
    if (std::strlen(date) != 6 || std::strlen(time) != 8) return std::nullopt;
    int day = two_digits(date, 0), month = two_digits(date, 2), year = two_digits(date, 4);
    int hours = two_digits(time, 0), minutes = two_digits(time, 3), seconds = two_digits(time, 6);
    if (day < 0 || month < 0 || year < 0 || hours < 0 || minutes < 0 || seconds < 0) return std::nullopt;
    if (hours > 23 || minutes > 59 || seconds > 60) return std::nullopt;
    using namespace std::chrono;
    year_month_day ymd{std::chrono::year(year >= 80 ? 1900 + year : 2000 + year), std::chrono::month(unsigned(month)),
                       std::chrono::day(unsigned(day))};
    // Refuses a day or month of 0 and days such as 30 February.
    if (!ymd.ok()) return std::nullopt;
    // 010180 with 00:00:10 is day 3652, so 315532810 seconds.
    int64_t day_seconds = int64_t(sys_days(ymd).time_since_epoch().count()) * 86400;
    return (day_seconds + (int64_t(hours) * 60 + minutes) * 60 + seconds) * MS_PER_SECOND;
}

} // namespace gps
