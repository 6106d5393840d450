/*
 * Runs RMC sentences through parse_rmc and compares the extracted texts, the validity and the
 * magnetic variation with a table, then checks the number test and the time formatter on their
 * own. The variation is passed in and out by the caller: a sentence with a sound one replaces it,
 * others leave it alone, so each table case starts again from the same default. The field struct
 * is filled with junk before each table case, which shows what an invalid fix has written. The
 * checksum plays no part here, as many cases carry one that does not fit their text.
 */
#include <cstring>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "gps/nmea_number.h"
#include "gps/nmea_reader.h"

namespace {

// Signed degrees, west negative. It doubles as the mark for "not touched": no case carries 6.0,W
// itself, since that result could not be told from a variation left alone.
constexpr float DEFAULT_VARIATION = -6.0f;

// One sentence with what parse_rmc must make of it. The members are filled by position in
// PARSE_CASES, so their order here must match the rows.
struct ParseCase {
    const char* name;
    const char* sentence;
    int valid;
    // Expected for invalid fixes too, since the time is written whatever the status: 125106 with
    // status V still gives 12:51:06.
    const char* utc_time;
    // For a valid fix; an invalid one must leave the fields as they were.
    const char* lat;
    // A string of one letter, to which longer words are cut: "North" gives "N".
    const char* lat_hemisphere;
    const char* lon;
    const char* lon_hemisphere;
    // A field empty in the sentence is expected as "", not nullptr, because EXPECT_STREQ treats
    // the two as different. nullptr stands only in the rows of invalid fixes, where this is not
    // compared.
    const char* speed;
    const char* course;
    float variation; // after the call, starting from DEFAULT_VARIATION
};

// The case's name stands for it in test names, which then stay the same from run to run.
void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

// The letter gives the variation its sign: 003.1,W becomes -3.1 and 6.9,E becomes 6.9. The limit
// itself is included, so 180.0 is taken and 180.1 is not. An unusable variation never makes the
// fix invalid; only the status, the mode or the position does.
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
    // As the reader hands it over: no line end. Without a checksum the letter ends the text.
    {"no_line_end_no_checksum", "$GPRMC,000001,A,4807.038,N,01131.000,E,0.0,0.0,230394,7.0,W", 1, "00:00:01",
     "4807.038", "N", "01131.000", "E", "0.0", "0.0", -7.0f},
    {"status_void_keeps_fields", "$GPRMC,125106,V,3854.5087,N,07726.4523,W,0.0,0.0,241011,10.5,W,S*28\r\n", 0,
     "12:51:06", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, DEFAULT_VARIATION},
    {"status_void_empty_position", "$GPRMC,235947.000,V,,,,,,,080819,,,N*44\r\n", 0, "23:59:47", nullptr, nullptr,
     nullptr, nullptr, nullptr, nullptr, DEFAULT_VARIATION},
    {"empty_variation_no_mode", "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,,*1B\r\n", 1, "12:35:19",
     "4807.038", "N", "01131.000", "E", "022.4", "084.4", DEFAULT_VARIATION},
    // Modern receivers: the mode field after empty variation fields leaves the variation alone.
    {"empty_variation_with_mode", "$GPRMC,123519.00,A,4807.038,N,01131.000,E,0.1,84.4,230394,,,A*75\r\n", 1,
     "12:35:19", "4807.038", "N", "01131.000", "E", "0.1", "84.4", DEFAULT_VARIATION},
    // Standing still: no course. Nothing moves into its place, the date least of all.
    {"empty_course", "$GNRMC,083559.00,A,3520.00000,N,13945.00000,E,0.012,,010524,,,A*7E\r\n", 1, "08:35:59",
     "3520.00000", "N", "13945.00000", "E", "0.012", "", DEFAULT_VARIATION},
    {"empty_speed_and_course", "$GPRMC,010203,A,3527.45,N,13945.12,E,,,230398,7.0,W*4B\r\n", 1, "01:02:03",
     "3527.45", "N", "13945.12", "E", "", "", -7.0f},
    {"empty_speed_keeps_later_fields", "$GPRMC,010203,A,3527.45,N,13945.12,E,,123.4,230398,7.0,W*4B\r\n", 1,
     "01:02:03", "3527.45", "N", "13945.12", "E", "", "123.4", -7.0f},
    {"empty_time_is_still_a_fix", "$GPRMC,,A,3527.45,N,13945.12,E,1.0,123.4,230398,,*1B\r\n", 1, "", "3527.45", "N",
     "13945.12", "E", "1.0", "123.4", DEFAULT_VARIATION},
    {"empty_latitude", "$GPRMC,010203,A,,,13945.12,E,1.0,123.4,230398,,,A*1B\r\n", 0, "01:02:03", nullptr, nullptr,
     nullptr, nullptr, nullptr, nullptr, DEFAULT_VARIATION},
    // Mode N (data not valid) outweighs status A, and its variation is not taken either.
    {"mode_not_valid", "$GPRMC,123519,A,4807.038,N,01131.000,E,0.0,0.0,230394,3.1,W,N*00\r\n", 0, "12:35:19",
     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, DEFAULT_VARIATION},
    {"mode_dead_reckoning", "$GPRMC,123519,A,4807.038,N,01131.000,E,0.0,0.0,230394,3.1,W,E*00\r\n", 1, "12:35:19",
     "4807.038", "N", "01131.000", "E", "0.0", "0.0", -3.1f},
    {"nmea_4_1_navigation_status", "$GNRMC,123519.00,A,4807.038,N,01131.000,E,0.0,0.0,230394,3.1,E,D,V*00\r\n", 1,
     "12:35:19", "4807.038", "N", "01131.000", "E", "0.0", "0.0", 3.1f},
    // A receiver's sentinel for "no variation": not a variation.
    {"variation_sentinel", "$GNRMC,113938.50,A,3842.86006889,N,11705.43645510,W,0.011,46.405,231122,999.9000,E,D*00", 1,
     "11:39:38", "3842.860068", "N", "11705.43645", "W", "0.011", "46.405", DEFAULT_VARIATION},
    {"variation_at_the_limit", "$GPRMC,123519,A,4807.038,N,01131.000,E,0.0,0.0,230394,180.0,W*00", 1, "12:35:19",
     "4807.038", "N", "01131.000", "E", "0.0", "0.0", -180.0f},
    {"variation_beyond_the_limit", "$GPRMC,123519,A,4807.038,N,01131.000,E,0.0,0.0,230394,180.1,E*00", 1,
     "12:35:19", "4807.038", "N", "01131.000", "E", "0.0", "0.0", DEFAULT_VARIATION},
    // The mode letter where the E/W letter belongs (one field short).
    {"mode_letter_for_hemisphere", "$GPRMC,123519,A,4807.038,N,01131.000,E,0.0,0.0,230394,3.1,A*00", 1, "12:35:19",
     "4807.038", "N", "01131.000", "E", "0.0", "0.0", DEFAULT_VARIATION},
    {"variation_without_letter", "$GPRMC,123519,A,4807.038,N,01131.000,E,0.0,0.0,230394,3.1,,A*00", 1, "12:35:19",
     "4807.038", "N", "01131.000", "E", "0.0", "0.0", DEFAULT_VARIATION},
    {"variation_not_a_number", "$GPRMC,123519,A,4807.038,N,01131.000,E,0.0,0.0,230394,-3.1,W,A*00", 1, "12:35:19",
     "4807.038", "N", "01131.000", "E", "0.0", "0.0", DEFAULT_VARIATION},
    {"latitude_wrong_shape", "$GPRMC,010203,A,352.745,N,13945.12,E,1.0,123.4,230398,,*1B\r\n", 0, "01:02:03",
     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, DEFAULT_VARIATION},
    {"longitude_wrong_shape", "$GPRMC,010203,A,3527.45,N,1394.512,E,1.0,123.4,230398,,*1B\r\n", 0, "01:02:03",
     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, DEFAULT_VARIATION},
    // Over-long fields are cut to their 11 characters; long hemisphere words to their letter.
    {"seven_decimals_cut_to_slot", "$GNRMC,120000.00,A,3527.4500001,North,13945.1200001,East,12.3456789012,1.0,,*00\r\n",
     1, "12:00:00", "3527.450000", "N", "13945.12000", "E", "12.34567890", "1.0", DEFAULT_VARIATION},
    // Fields after the mode are ignored.
    {"many_fields", "$GPRMC,1,A,3527.45,N,13945.12,E,1,2,3,4,E,a,b,c,d,e,f,g,h,i,j*00\r\n", 1, "1", "3527.45", "N",
     "13945.12", "E", "1", "2", 4.0f},
    {"empty_time_status_void", "$GPRMC,,V,,,,,,,,,,N*53\r\n", 0, "", nullptr, nullptr, nullptr, nullptr, nullptr,
     nullptr, DEFAULT_VARIATION},
    {"empty_sentence", "", 0, "", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, DEFAULT_VARIATION},
};

// The instantiated tests run as the suite Sentences/ParseRmc, so the plain TEST below under the
// name ParseRmc makes a suite of its own and does not mix with this fixture.
class ParseRmc : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseRmc, FieldsValidityAndVariation) {
    const ParseCase& c = GetParam();
    RmcFields f;
    // Junk in every byte makes a write visible: a field wrongly cleared or filled for an invalid
    // fix would no longer match the copy in before. Filling it this way needs RmcFields to stay a
    // plain struct of character arrays.
    std::memset(&f, 'x', sizeof f);
    // Ends lat_text, so that it can be read as a C string even where the parser leaves it alone.
    // It has to come before the copy, or the comparison below would see a difference.
    f.lat_text[RMC_FIELD_SIZE - 1] = '\0';
    RmcFields before = f;
    float variation = DEFAULT_VARIATION;

    EXPECT_EQ(parse_rmc(c.sentence, f, variation), bool(c.valid));
    EXPECT_STREQ(f.utc_time, c.utc_time);
    // Checked for invalid fixes as well: the void sentence with 10.5,W and the mode N sentence
    // with 3.1,W must both leave -6.0.
    EXPECT_FLOAT_EQ(variation, c.variation);
    if (c.valid) {
        EXPECT_STREQ(f.lat_text, c.lat);
        EXPECT_STREQ(f.lat_hemisphere, c.lat_hemisphere);
        EXPECT_STREQ(f.lon_text, c.lon);
        EXPECT_STREQ(f.lon_hemisphere, c.lon_hemisphere);
        EXPECT_STREQ(f.speed_text, c.speed);
        EXPECT_STREQ(f.course_text, c.course);
    } else {
        // Compares everything but the time in one go. The length is the struct's size less
        // utc_time, which fits only while lat_text comes directly after utc_time at the start; a
        // member put between them would carry the comparison past the struct's end.
        EXPECT_EQ(std::memcmp(f.lat_text, before.lat_text, sizeof f - sizeof f.utc_time), 0)
            << "an invalid fix writes only the time";
    }
}

// The case's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Sentences, ParseRmc, ::testing::ValuesIn(PARSE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// One variation is carried through three sentences, as a caller reading a stream would do. The
// first sets -7.3, the second has empty variation fields and the third has 999.9, beyond the limit
// of 180, so -7.3 must still stand at the end.
TEST(ParseRmc, AVariationOnceSoundStaysThroughSentencesWithoutOne) {
    float variation = DEFAULT_VARIATION;
    RmcFields f;
    for (const char* sentence : {"$GPRMC,000000,A,3520.000,N,13945.000,E,0.0,0.0,010524,7.3,W,A*00",
                                 "$GPRMC,000001,A,3520.000,N,13945.000,E,0.0,,010524,,,A*00",
                                 "$GPRMC,000002,A,3520.000,N,13945.000,E,0.0,0.0,010524,999.9,E,A*00"})
        ASSERT_TRUE(parse_rmc(sentence, f, variation)) << sentence;
    EXPECT_FLOAT_EQ(variation, -7.3f);
}

// At least one digit is needed, and the point may stand first or last: ".5" and "5." pass, "."
// does not. Signs, exponents and spaces are refused, which is why a variation of -3.1 in a
// sentence is not taken.
TEST(NmeaNumber, OnlyDigitsAndOnePoint) {
    for (const char* yes : {"0", "084.4", "0.012", ".5", "5."}) EXPECT_TRUE(is_nmea_number(yes)) << yes;
    for (const char* no : {"", ".", "-1.0", "1.2.3", "12a", " 1", "1e3", "*6A"}) EXPECT_FALSE(is_nmea_number(no)) << no;
}

struct TimeCase {
    const char* field;
    const char* text;
};

// The characters are copied unchecked, with a colon after the second and the fourth: "1234" gives
// "12:34:", and "ab:cdefgh" gives "ab::c:de" from its first six. An empty field gives an empty
// text without colons.
TEST(FormatUtcTime, TakesTheFirstSixCharacters) {
    const TimeCase cases[] = {{"123519", "12:35:19"},     {"235959.999", "23:59:59"}, {"000000.00", "00:00:00"},
                              {"1234", "12:34:"},         {"", ""},                   {"ab:cdefgh", "ab::c:de"}};
    for (const TimeCase& c : cases) {
        // Eight characters such as 12:35:19 and the terminator.
        char out[9];
        // With no zero byte left in the buffer, the formatter must write the terminator itself,
        // for the empty field too.
        std::memset(out, 'x', sizeof out);
        format_utc_time(c.field, out);
        EXPECT_STREQ(out, c.text) << c.field;
    }
}

} // namespace
