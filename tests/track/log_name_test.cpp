// Log file names: the date name of the day, and the names the prompt accepts.
#include "track/log_name.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace {

TEST(LogName, TheDefaultNameIsBuiltFromTheLocalDate) {
    // The name is the year less 1900, then month and day in two digits each. So 1998 gives 981005,
    // while years from 2000 on need a seventh digit: 2024 gives 124 and 1240303.
    struct Case {
        platform::LocalTime when;
        const char* name;
    } cases[] = {
        {{1998, 10, 5, 12, 0, 0}, "981005"},
        {{2024, 3, 3, 0, 0, 1}, "1240303"},
        {{2024, 3, 3, 23, 59, 59}, "1240303"},
        {{2000, 1, 1, 9, 0, 0}, "1000101"},
        {{2038, 1, 20, 12, 0, 0}, "1380120"}, // past the signed 32-bit seconds
    };
    for (const Case& c : cases) {
        // The fake clock counts milliseconds. The date is turned into seconds as local time, so
        // the expected names hold in whatever zone the test runs.
        platform::clock_use_fake(platform::local_time_to_seconds(c.when) * 1000);
        EXPECT_EQ(build_log_name(), c.name);
    }
}

// The digits must make a day of the calendar: 30 February, month 13 and day 0 are no dates. Seven
// digits must begin with 1, so 0981005 is not taken for 981005. A letter O among the digits or an
// ending such as .gpx also makes it an ordinary name.
TEST(LogName, DateNamesAreReadBack) {
    struct Case {
        const char* name;
        bool is_date;
        int year, month, day;
    } cases[] = {
        {"981005", true, 1998, 10, 5},   {"1240303", true, 2024, 3, 3}, {"1000101", true, 2000, 1, 1},
        {"1240230", false, 0, 0, 0},     {"1241301", false, 0, 0, 0},   {"1240300", false, 0, 0, 0},
        {"0981005", false, 0, 0, 0},     {"2240303", false, 0, 0, 0},   {"12403", false, 0, 0, 0},
        {"12403031", false, 0, 0, 0},    {"124O303", false, 0, 0, 0},   {"HOME", false, 0, 0, 0},
        {"1240303.gpx", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int y = 0, m = 0, d = 0;
        EXPECT_EQ(date_of_log_name(c.name, y, m, d), c.is_date) << c.name;
        // The three numbers are checked only when a date was found; what they hold after a refusal
        // is left open.
        if (c.is_date) {
            EXPECT_EQ(y, c.year) << c.name;
            EXPECT_EQ(m, c.month) << c.name;
            EXPECT_EQ(d, c.day) << c.name;
        }
    }
}

TEST(LogName, OnlyNamesEveryFileSystemAndShellTakesAreAccepted) {
    using F = LogNameFault;
    // The order of the checks shows where a name has two faults: --recurse has nine characters and
    // is refused for its length, not its hyphen. Device names match in either case but only as a
    // whole, so CONSOLE, COM0 and LPT10x pass. Bytes outside ASCII are refused as characters.
    struct Case {
        const char* name;
        LogNameFault fault;
    } cases[] = {
        {"1240303", F::none},       {"A", F::none},           {"HARBOUR1", F::none},    {"voy-2", F::none},
        {"my_log", F::none},        {"_-", F::none},          {"a-", F::none},          {"CONSOLE", F::none},
        {"COM0", F::none},          {"LPT10x", F::none},      {"", F::length},          {"NINECHARS", F::length},
        {"--recurse", F::length},   {"..", F::character},     {".", F::character},      {".hidden", F::character},
        {"a/b", F::character},      {"a\\b", F::character},  {"\\", F::character},    {"/etc", F::character},
        {"a\tb", F::character},     {"a\x1b", F::character},  {"a\x7f", F::character},  {"my log", F::character},
        {"*", F::character},        {"a?", F::character},     {"x:y", F::character},    {"\xB1\xB2", F::character},
        {"日本", F::character},     {"-rf", F::leading_hyphen}, {"--help", F::leading_hyphen}, {"-", F::leading_hyphen},
        {"-_", F::leading_hyphen},  {"CON", F::device_name},  {"con", F::device_name},  {"Nul", F::device_name},
        {"AUX", F::device_name},    {"PRN", F::device_name},  {"COM1", F::device_name}, {"lpt9", F::device_name},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(log_name_fault(c.name), c.fault) << c.name;
        // The yes-or-no form must agree with the detailed one for every name in the table.
        EXPECT_EQ(is_acceptable_log_name(c.name), c.fault == F::none) << c.name;
    }
}

} // namespace
