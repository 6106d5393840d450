#include <cstring>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "gps/nmea_reader.h"

namespace {

constexpr float DEFAULT_VARIATION = -6.0f;

struct ParseCase {
    const char* name;
    const char* sentence;
    int valid;
    const char* utc_time;
    // For a valid fix; an invalid one must leave the fields as they were.
    const char* lat;
    const char* lat_hemisphere;
    const char* lon;
    const char* lon_hemisphere;
    const char* speed;
    const char* course;
    float variation; // after the call, starting from DEFAULT_VARIATION
};

// The case's name stands for it in test names, which then stay the same from run to run.
void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

const ParseCase PARSE_CASES[] = {
    {"gp_with_west_variation", "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n", 1,
     "12:35:19", "4807.038", "N", "01131.000", "E", "022.4", "084.4", -3.1f},
    {"east_variation", "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,6.9,E*6A\r\n", 1, "12:35:19",
     "4807.038", "N", "01131.000", "E", "022.4", "084.4", 6.9f},
    {"west_variation_6_9", "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,6.9,W*6A\r\n", 1, "12:35:19",
     "4807.038", "N", "01131.000", "E", "022.4", "084.4", -6.9f},
    {"other_talker_south_west", "$GNRMC,081836.00,A,3751.65,S,14507.36,W,000.0,360.0,130998,011.3,E*62\r\n", 1,
     "08:18:36", "3751.65", "S", "14507.36", "W", "000.0", "360.0", 11.3f},
    {"talker_in", "$INRMC,120000.000,A,3527.450,N,13945.120,E,5.5,90.0,010124,,*1C\r\n", 1, "12:00:00", "3527.450",
     "N", "13945.120", "E", "5.5", "90.0", DEFAULT_VARIATION},
    {"status_void_keeps_fields", "$GPRMC,125106,V,3854.5087,N,07726.4523,W,0.0,0.0,241011,10.5,W,S*28\r\n", 0,
     "12:51:06", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, DEFAULT_VARIATION},
    {"status_void_empty_position", "$GPRMC,235947.000,V,,,,,,,080819,,,N*44\r\n", 0, "23:59:47", nullptr, nullptr,
     nullptr, nullptr, nullptr, nullptr, DEFAULT_VARIATION},
    // Without a mode field, empty variation and letter leave "*hh" in slot 10: no variation.
    {"empty_variation_no_mode", "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,,*1B\r\n", 1, "12:35:19",
     "4807.038", "N", "01131.000", "E", "022.4", "084.4", DEFAULT_VARIATION},
    // With a mode field the mode letter lands in slot 10 and reads as 0.
    {"empty_variation_with_mode", "$GPRMC,123519.00,A,4807.038,N,01131.000,E,0.1,84.4,230394,,,A*75\r\n", 1,
     "12:35:19", "4807.038", "N", "01131.000", "E", "0.1", "84.4", 0.0f},
    // An empty speed moves the date into the course and the letter into the variation (read as 0).
    {"empty_speed_shifts_fields", "$GPRMC,010203,A,3527.45,N,13945.12,E,,123.4,230398,7.0,W*4B\r\n", 1, "01:02:03",
     "3527.45", "N", "13945.12", "E", "123.4", "230398", 0.0f},
    {"latitude_wrong_shape", "$GPRMC,010203,A,352.745,N,13945.12,E,1.0,123.4,230398,,*1B\r\n", 0, "01:02:03",
     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, DEFAULT_VARIATION},
    {"longitude_wrong_shape", "$GPRMC,010203,A,3527.45,N,1394.512,E,1.0,123.4,230398,,*1B\r\n", 0, "01:02:03",
     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, DEFAULT_VARIATION},
    // Over-long tokens are cut to their 11-character slot; long hemisphere words to their letter.
    {"seven_decimals_cut_to_slot", "$GNRMC,120000.00,A,3527.4500001,North,13945.1200001,East,12.3456789012,1.0,,*00\r\n",
     1, "12:00:00", "3527.450000", "N", "13945.12000", "E", "12.34567890", "1.0", DEFAULT_VARIATION},
    // Tokens after the fifteenth are ignored.
    {"many_tokens", "$GPRMC,1,A,3527.45,N,13945.12,E,1,2,3,4,E,a,b,c,d,e,f,g,h,i,j*00\r\n", 1, "1", "3527.45", "N",
     "13945.12", "E", "1", "2", 4.0f},
    // An empty time field collapses too: slot 1 then holds the status.
    {"empty_time", "$GPRMC,,V,,,,,,,,,,N*53\r\n", 0, "V", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
     DEFAULT_VARIATION},
    {"empty_sentence", "", 0, "", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, DEFAULT_VARIATION},
};

class ParseRmc : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseRmc, FieldsValidityAndVariation) {
    const ParseCase& c = GetParam();
    std::snprintf(rmc_sentence, sizeof rmc_sentence, "%s", c.sentence);
    RmcFields f;
    std::memset(&f, 'x', sizeof f);
    f.lat_text[RMC_FIELD_SIZE - 1] = '\0';
    RmcFields before = f;
    float variation = DEFAULT_VARIATION;

    EXPECT_EQ(parse_rmc(&f, &variation), c.valid);
    EXPECT_STREQ(f.utc_time, c.utc_time);
    EXPECT_FLOAT_EQ(variation, c.variation);
    if (c.valid) {
        EXPECT_STREQ(f.lat_text, c.lat);
        EXPECT_STREQ(f.lat_hemisphere, c.lat_hemisphere);
        EXPECT_STREQ(f.lon_text, c.lon);
        EXPECT_STREQ(f.lon_hemisphere, c.lon_hemisphere);
        EXPECT_STREQ(f.speed_text, c.speed);
        EXPECT_STREQ(f.course_text, c.course);
    } else {
        EXPECT_EQ(std::memcmp(f.lat_text, before.lat_text, sizeof f - sizeof f.utc_time), 0)
            << "an invalid fix writes only the time";
    }
}

INSTANTIATE_TEST_SUITE_P(Sentences, ParseRmc, ::testing::ValuesIn(PARSE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParseRmc, LeavesTheSentenceForAnotherParse) {
    std::snprintf(rmc_sentence, sizeof rmc_sentence, "%s", PARSE_CASES[0].sentence);
    RmcFields first, second;
    float variation = 0;
    ASSERT_EQ(parse_rmc(&first, &variation), 1);
    ASSERT_EQ(parse_rmc(&second, &variation), 1);
    EXPECT_STREQ(first.lon_text, second.lon_text);
}

struct TimeCase {
    const char* field;
    const char* text;
};

TEST(FormatUtcTime, TakesTheFirstSixCharacters) {
    const TimeCase cases[] = {{"123519", "12:35:19"},     {"235959.999", "23:59:59"}, {"000000.00", "00:00:00"},
                              {"1234", "12:34:"},         {"", ""},                   {"ab:cdefgh", "ab::c:de"}};
    for (const TimeCase& c : cases) {
        char out[9];
        std::memset(out, 'x', sizeof out);
        format_utc_time(c.field, out);
        EXPECT_STREQ(out, c.text) << c.field;
    }
}

} // namespace
