// ZDA: the date and time in UTC.
#include <chrono>
#include <cmath>

#include "gps/instrument_sentences.h"
#include "gps/nmea_fields.h"

namespace gps {
namespace {

enum ZdaField { ZDA_TIME = 1, ZDA_DAY = 2, ZDA_MONTH = 3, ZDA_YEAR = 4, ZDA_FIELDS = 6 };

constexpr int64_t MS_PER_SECOND = 1000;
constexpr int64_t MS_PER_DAY = 86400 * MS_PER_SECOND;

int two_digits(std::string_view text, size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); }

// "hhmmss" with decimals or without, as milliseconds into the day.
std::optional<int64_t> time_of_day_ms(std::string_view field) {
    // two_digits does no checking of its own, so the first six characters must pass as a whole
    // number before it reads them.
    if (field.size() < 6 || !field_integer(field.substr(0, 6))) return std::nullopt;
    std::optional<float> seconds = field_number(field.substr(4));
    int hours = two_digits(field, 0), minutes = two_digits(field, 2);
    // A leap second is 60.
    if (!seconds || hours > 23 || minutes > 59 || *seconds >= 61) return std::nullopt;
    // Seconds are read from the fifth character on, so decimals survive: "123519.25" gives 755
    // minutes or 45300000 ms, plus 19250 ms, 45319250 in all.
    return (int64_t(hours) * 60 + minutes) * 60 * MS_PER_SECOND + std::llround(double(*seconds) * MS_PER_SECOND);
}

} // namespace

bool parse_zda(std::string_view sentence, ZdaFields& out) {
    NmeaFields f;
    if (!split_sentence_of_type(sentence, "ZDA", ZDA_FIELDS, f)) return false;
    // Cleared before the fields are looked at, so a ZDA without a usable date or time leaves no
    // earlier value behind. The result true then means only that the sentence was a ZDA.
    out.utc_ms.reset();
    std::optional<int64_t> time = time_of_day_ms(f[ZDA_TIME]);
    std::optional<int> day = field_integer(f[ZDA_DAY]), month = field_integer(f[ZDA_MONTH]);
    std::optional<int> year = f[ZDA_YEAR].size() == 4 ? field_integer(f[ZDA_YEAR]) : std::nullopt;
    if (!time || !day || !month || !year || *day > 31 || *month > 12) return true;
    std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(unsigned(*month)),
                                     std::chrono::day(unsigned(*day))};
    // The test above lets 31 April through; ok() knows the month's length and leap years.
    if (!date.ok()) return true;
    out.utc_ms = int64_t(std::chrono::sys_days(date).time_since_epoch().count()) * MS_PER_DAY + *time;
    return true;
}

} // namespace gps
