// Reading a log line back: fields, time of day, positions.
#include "track/log_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Only the first count entries are copied.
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
    // Six fields are the most a line gives: the five of a record and one word of remark. A seventh
    // word is dropped.
    EXPECT_EQ(fields_of("a b c d e remark seventh\r\n"), (V{"a", "b", "c", "d", "e", "remark"}));
    // A field keeps its first 20 characters. The rest of the word is lost and does not become a
    // field of its own.
    EXPECT_EQ(fields_of("12:00:00 123456789012345678901234567890\n"), (V{"12:00:00", "12345678901234567890"}));
    EXPECT_EQ(fields_of("\r\n"), V{});
    EXPECT_EQ(fields_of(""), V{});
}

TEST(LogLine, TimesOfDayAreReadFromFixedPlaces) {
    // Hours, minutes and seconds are read from places 0, 3 and 6, so 12:34:56 is 43200 + 2040 + 56
    // = 45296. In 9:05:30 place 3 holds the 5 and place 6 the final 0, which gives 9 hours, 5
    // minutes and no seconds. Missing places and letters count as 0.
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

TEST(LogLine, CoordinatesReadBackAsTheWriterWroteThem) {
    // The last two digits before the point are minutes: 3530.00 is 35 + 30 / 60. South is
    // negative.
    EXPECT_FLOAT_EQ(log_latitude("3530.00,N"), 35.5f);
    EXPECT_FLOAT_EQ(log_latitude("3330.00,S"), -33.5f);
    EXPECT_FLOAT_EQ(log_latitude("3560.00,N"), 36.0f); // minutes of 60, as older logs hold
    EXPECT_FLOAT_EQ(log_longitude("13945.00,E"), 139.75f);
    // Longitudes run eastward from 0 to 360, so 73.75 degrees west reads back as 360 - 73.75 =
    // 286.25.
    EXPECT_FLOAT_EQ(log_longitude("07345.00,W"), 286.25f);
    EXPECT_FLOAT_EQ(log_longitude("13945.00,E\r\n"), 139.75f);
}

// Recall and the GPX export use a line only when its time and any position it
// claims read as the writer writes them.
TEST(LogLine, RecordsAreUsableOnlyWithATimeOfDayAndPositionsInRange) {
    using K = LogRecordKind;
    // The ranges include their ends: 9000.00 and 18000.00 are positions, while a hundredth of a
    // minute more is unusable. Minutes may reach 60 but not 75. A whole time alone is a record
    // without a fix, but a time cut short spoils the line, as does a position with only one of its
    // halves.
    struct Case {
        const char* line;
        LogRecordKind kind;
        const char* remark = "";
    } cases[] = {
        {"12:34:56 3530.12,N 13945.68,E 045.3 05.2\r\n", K::position},
        {"12:34:56 3530.12,N 13945.68,E NONE NONE SIM\r\n", K::position, "SIM"},
        {"00:00:00 0000.00,S 00000.00,W 000.0 00.0 buoy\r\n", K::position, "buoy"},
        {"23:59:59 9000.00,N 18000.00,W 000.0 00.0\r\n", K::position},
        {"12:00:00 3560.00,N 13960.00,E 000.0 00.0\r\n", K::position}, // minutes of 60, as older logs hold
        {"12:00:00 NONE NONE NONE NONE\r\n", K::no_fix},
        {"12:00:00 NONE NONE NONE NONE SIM\r\n", K::no_fix, "SIM"},
        {"12:00:00\r\n", K::no_fix},
        {"12:00:00 NONEX NONE\r\n", K::no_fix},
        // A record cut by a full disk, with the next record's line end after it.
        {"10:16:19 3528.46,N 1394\r\n", K::unusable},
        {"10:16:19 3528.46,N\r\n", K::unusable},
        {"10:16:19 35\r\n", K::unusable},
        {"10:16:1\r\n", K::unusable},
        {"\r\n", K::unusable},
        {"24:00:00 NONE NONE NONE NONE\r\n", K::unusable},
        {"12:60:00 3530.00,N 13945.00,E\r\n", K::unusable},
        {"12-00-00 3530.00,N 13945.00,E\r\n", K::unusable},
        {"12:00:00 9000.01,N 13945.00,E\r\n", K::unusable},
        {"12:00:00 3530.00,N 18000.01,E\r\n", K::unusable},
        {"12:00:00 3575.00,N 13945.00,E\r\n", K::unusable}, // 75 minutes
        {"12:00:00 3530.00,E 13945.00,N\r\n", K::unusable},
        {"12:00:00 3530.00 13945.00\r\n", K::unusable},
        {"12:00:00 -3530.00,N 13945.00,E\r\n", K::unusable},
        {"12:00:00 3530.00,N 13945.00,E,E\r\n", K::unusable},
        {"12:00:00 3530,N 13945.00,E\r\n", K::unusable},
        {"12:00:00 1e3.00,N 13945.00,E\r\n", K::unusable},
    };
    for (const Case& c : cases) {
        LogFields f;
        split_log_line(c.line, f);
        LogRecord r;
        EXPECT_EQ(read_log_record(f, r), c.kind) << c.line;
        // The remark is compared only for records that can be used; nothing is asked of it in the
        // others.
        if (c.kind != K::unusable) {
            EXPECT_STREQ(r.remark, c.remark) << c.line;
        }
    }
    LogFields f;
    split_log_line("23:59:50 3330.00,S 07345.00,W NONE NONE\r\n", f);
    LogRecord r;
    ASSERT_EQ(read_log_record(f, r), K::position);
    EXPECT_EQ(r.time_of_day, 86390);
    EXPECT_FLOAT_EQ(r.lat, -33.5f);
    EXPECT_FLOAT_EQ(r.lon, 286.25f);
    // A position with NONE for course and speed marks the start of a recording, as the import
    // writes for the first point of each segment.
    EXPECT_TRUE(r.starts_recording);
}

} // namespace
