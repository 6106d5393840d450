// Reading a log line back: fields, time of day, positions.
#include "track/log_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> fields_of(const char* line) {
    LogFields f;
    split_log_line(line, f);
    std::vector<std::string> out;
    for (int i = 0; i < f.count; ++i) out.emplace_back(f.text[i]);
    return out;
}

TEST(LogLine, FieldsAreSplitAtRunsOfSpaces) {
    using V = std::vector<std::string>;
    EXPECT_EQ(fields_of("12:34:56 3530.12,N 13945.68,E 045.3 05.2\r\n"),
              (V{"12:34:56", "3530.12,N", "13945.68,E", "045.3", "05.2"}));
    EXPECT_EQ(fields_of("  12:34:56   NONE  NONE NONE NONE\r\n"), (V{"12:34:56", "NONE", "NONE", "NONE", "NONE"}));
    EXPECT_EQ(fields_of("a b c d e remark seventh\r\n"), (V{"a", "b", "c", "d", "e", "remark"}));
    EXPECT_EQ(fields_of("12:00:00 123456789012345678901234567890\n"), (V{"12:00:00", "12345678901234567890"}));
    EXPECT_EQ(fields_of("\r\n"), V{});
    EXPECT_EQ(fields_of(""), V{});
}

TEST(LogLine, TimesOfDayAreReadFromFixedPlaces) {
    struct Case {
        const char* text;
        int32_t seconds;
    } cases[] = {
        {"00:00:00", 0},     {"12:34:56", 45296}, {"23:59:59", 86399}, {"09-05-30", 32730},
        {"9:05:30", 9 * 3600 + 5 * 60}, // the places, not the separators, count
        {"12", 43200},       {"", 0},             {"ab:cd:ef", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_log_time(c.text), c.seconds) << c.text;
}

TEST(LogLine, PositionsAreLinesWhoseLatitudeSortsBeforeNone) {
    struct Case {
        const char* line;
        bool position;
    } cases[] = {
        {"12:00:00 3530.00,N 13945.00,E 045.3 05.2\r\n", true},
        {"12:00:00 3530.00,N 13945.00,E NONE NONE\r\n", true},
        {"12:00:00 NONE NONE NONE NONE\r\n", false},
        {"12:00:00 NONEX NONE\r\n", false},
        {"12:00:00 3530.00,N\r\n", false}, // no longitude
        {"12:00:00\r\n", false},
    };
    for (const auto& c : cases) {
        LogFields f;
        split_log_line(c.line, f);
        EXPECT_EQ(log_line_has_position(f), c.position) << c.line;
    }
}

TEST(LogLine, CoordinatesReadBackAsTheWriterWroteThem) {
    EXPECT_FLOAT_EQ(log_latitude("3530.00,N"), 35.5f);
    EXPECT_FLOAT_EQ(log_latitude("3330.00,S"), -33.5f);
    EXPECT_FLOAT_EQ(log_latitude("3560.00,N"), 36.0f); // minutes that rounded up to 60
    EXPECT_FLOAT_EQ(log_longitude("13945.00,E"), 139.75f);
    EXPECT_FLOAT_EQ(log_longitude("07345.00,W"), 286.25f);
    EXPECT_FLOAT_EQ(log_longitude("13945.00,E\r\n"), 139.75f);
}

} // namespace
