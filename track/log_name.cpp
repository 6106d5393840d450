/*
 * Makes the default log name from a date, reads such a name back into its date, and checks names
 * against the rules for a log file. Formatting and parsing are inverses for the years 1910 to
 * 2099. The check yields a fault code, which two further functions turn into words for the
 * terminal or a short hint for the panel.
 */
#include "track/log_name.h"

#include <chrono>
#include <cstdio>

#include "platform/clock.h"

std::string log_name_for_date(int year, int month, int day) {
    char name[32];
    std::snprintf(name, sizeof name, "%d%02d%02d", year - 1900, month, day);
    return name;
}

std::string build_log_name() {
    platform::LocalTime t = platform::local_time(platform::clock_now_seconds());
    return log_name_for_date(t.year, t.month, t.day);
}

bool date_of_log_name(const std::string& name, int& year, int& month, int& day) {
    if (name.size() != 6 && name.size() != 7) return false;
    for (char c : name)
        if (c < '0' || c > '9') return false;
    // The year part has no leading zero: 10-99 for 1910-1999, 100-199 for 2000-2099.
    if (name[0] == '0' || (name.size() == 7 && name[0] != '1')) return false;
    // The last four digits are month and day, the rest the year: 991231 splits into 99, 12 and 31,
    // the last day of 1999.
    year = 1900 + std::stoi(name.substr(0, name.size() - 4));
    month = std::stoi(name.substr(name.size() - 4, 2));
    day = std::stoi(name.substr(name.size() - 2));
    std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(unsigned(month)),
                                     std::chrono::day(unsigned(day))};
    // Digits alone make no date: 1230229 is refused, as 2023 had no 29 February. The outputs are
    // overwritten by then, so they count only when this returns true.
    return date.ok();
}

namespace {

bool is_name_character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

} // namespace

bool is_dos_device_name(const std::string& name) {
    std::string upper;
    for (char c : name) upper += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    for (const char* device : {"CON", "PRN", "AUX", "NUL"})
        if (upper == device) return true;
    // The length test comes first, so the fourth character exists: com1 matches, COM0 and COM10 do
    // not.
    return upper.size() == 4 && (upper.compare(0, 3, "COM") == 0 || upper.compare(0, 3, "LPT") == 0) &&
           upper[3] >= '1' && upper[3] <= '9';
}

// The first fault found wins: "-a.b" reports its character, not its hyphen.
LogNameFault log_name_fault(const std::string& name) {
    if (name.empty() || name.size() > size_t(MAX_LOG_NAME_LENGTH)) return LogNameFault::length;
    for (char c : name)
        if (!is_name_character(c)) return LogNameFault::character;
    if (name[0] == '-') return LogNameFault::leading_hyphen;
    return is_dos_device_name(name) ? LogNameFault::device_name : LogNameFault::none;
}

bool is_acceptable_log_name(const std::string& name) { return log_name_fault(name) == LogNameFault::none; }

std::string log_name_fault_words(LogNameFault fault) {
    switch (fault) {
    case LogNameFault::none: break;
    case LogNameFault::length: return "a log name has 1 to " + std::to_string(MAX_LOG_NAME_LENGTH) + " characters";
    case LogNameFault::character: return "a log name holds only A-Z, a-z, 0-9, '-' and '_'";
    case LogNameFault::leading_hyphen: return "it begins with '-', which a shell command would take for an option";
    case LogNameFault::device_name: return "it is a DOS device name (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9)";
    }
    return {};
}

// Any value but leading_hyphen, even none, gets the general hint.
const char* log_name_fault_hint(LogNameFault fault) {
    return fault == LogNameFault::leading_hyphen ? " 先頭の-は使えません" : " 英数字-_で8文字まで";
}
