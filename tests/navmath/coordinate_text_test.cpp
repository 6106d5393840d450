/*
 * Checks how positions in decimal degrees become text for the log and the screen, and how NMEA
 * fields become degrees again. Longitudes run eastward from 0 to 360, so a western one is parsed
 * as 360 minus its value and turned back when written; latitudes south of the equator are
 * negative. The tables cover the layouts, the carry of rounded minutes and the hemispheres, and
 * the last test joins parser and formatter in a round trip.
 */
#include "navmath/coordinate_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>


namespace {

// The degree sign as the console holds it: one byte, 0xDF.
std::string deg(const char* before, const char* after) {
    // The sign stands in a literal of its own because a hex escape takes in every hex digit that
    // follows: written together with 27.45, it would swallow the 27.
    return std::string(before) + "\xDF" + after;
}

std::string latitude_text(float value, CoordinateForm form) {
    char out[64];
    format_latitude(out, sizeof out, value, form);
    return out;
}

std::string longitude_text(float value, CoordinateForm form) {
    char out[64];
    format_longitude(out, sizeof out, value, form);
    return out;
}

struct FormatCase {
    float value;
    CoordinateForm form;
    std::string text;
};

// The number of decimals and the punctuation depend on the form. Outside the log form a latitude
// ends in a blank, which makes its text as wide as a longitude with its three degree digits.
// 35.4575 has 0.4575 * 60 = 27.45 minutes, which the coarse form rounds to 27.5.
TEST(FormatLatitude, AllForms) {
    using F = CoordinateForm;
    const FormatCase cases[] = {
        {35.4575f, F::log, "3527.45,N"},
        {35.4575f, F::display, deg("35", "27.45'N ")},
        {35.4575f, F::coarse, deg("35", "27.5'N ")},
        {35.4575f, F::spaced, deg("35", " 27.45'N ")},
        {-33.5f, F::log, "3330.00,S"},
        {-33.5f, F::display, deg("33", "30.00'S ")},
        {0.0f, F::log, "0000.00,N"},
        {0.0f, F::display, deg("00", "00.00'N ")},
        {35.1f, F::log, "3506.00,N"},          // minutes below 10 keep their zero
        {5.5f, F::log, "0530.00,N"},
        {-0.25f, F::coarse, deg("00", "15.0'S ")},
    };
    for (const FormatCase& c : cases) EXPECT_EQ(latitude_text(c.value, c.form), c.text) << c.value;
}

// Minutes that print as 60 carry into the degrees, at each form's own decimals.
// The comments give the minutes the float holds.
TEST(FormatCoordinates, MinutesCarryIntoTheDegrees) {
    using F = CoordinateForm;
    // The carry depends on the rounded minutes, not on the value alone: 59.95995 becomes 60.0 with
    // one decimal and so 36 degrees, though two decimals would still give 59.96. Without the carry
    // the text would show 60 minutes.
    const FormatCase latitudes[] = {
        {35.9999f, F::log, "3559.99,N"},        // 59.99405
        {35.99993f, F::log, "3600.00,N"},       // 59.99611
        {35.99999f, F::log, "3600.00,N"},
        {35.99999f, F::display, deg("36", "00.00'N ")},
        {35.99999f, F::spaced, deg("36", " 00.00'N ")},
        {35.999f, F::coarse, deg("35", "59.9'N ")},    // 59.94003
        {35.99933f, F::coarse, deg("36", "00.0'N ")},  // 59.95995
        {35.99993f, F::coarse, deg("36", "00.0'N ")},
        {89.99999f, F::log, "9000.00,N"},
        {-89.99999f, F::log, "9000.00,S"},
        {-35.99999f, F::display, deg("36", "00.00'S ")},
        {0.99999f, F::log, "0100.00,N"},
        {-0.99999f, F::coarse, deg("01", "00.0'S ")},
        {0.0f, F::coarse, deg("00", "00.0'N ")},
    };
    for (const FormatCase& c : latitudes) EXPECT_EQ(latitude_text(c.value, c.form), c.text) << c.value;
    // The western value is taken from 360 before the minutes are rounded: 359.00003 leaves 0.99997
    // W, whose minutes round to 60.00 and carry to 001 degrees. Values just above 180 can
    // therefore print as 180 W.
    const FormatCase longitudes[] = {
        {179.99999f, F::log, "18000.00,E"},
        {179.99999f, F::display, deg("180", "00.00'E")},
        {180.00001f, F::log, "18000.00,W"},     // 179.99998 W
        {139.99999f, F::log, "14000.00,E"},
        {139.999f, F::coarse, deg("139", "59.9'E")},    // 59.93958
        {139.9993f, F::coarse, deg("140", "00.0'E")},   // 59.95789
        {359.00003f, F::log, "00100.00,W"},     // 0.99997 W
        {286.00003f, F::display, deg("074", "00.00'W")},
        {-73.99999f, F::log, "07400.00,W"},
        {0.0f, F::coarse, deg("000", "00.0'E")},
    };
    for (const FormatCase& c : longitudes) EXPECT_EQ(longitude_text(c.value, c.form), c.text) << c.value;
}

TEST(FormatLongitude, AllFormsAndHemispheres) {
    using F = CoordinateForm;
    // 180 itself is still east; above it the text is 360 minus the value, so 180.5 gives 179.5, or
    // 179 degrees 30 minutes W.
    const FormatCase cases[] = {
        {139.752f, F::log, "13945.12,E"},
        {139.752f, F::display, deg("139", "45.12'E")},
        {139.752f, F::coarse, deg("139", "45.1'E")},
        {139.752f, F::spaced, deg("139", " 45.12'E")},
        {0.0f, F::log, "00000.00,E"},
        {180.0f, F::log, "18000.00,E"},
        {180.5f, F::display, deg("179", "30.00'W")},
        {5.25f, F::display, deg("005", "15.00'E")},
        {5.25f, F::log, "00515.00,E"},
        {286.25f, F::log, "07345.00,W"},
        {-73.75f, F::log, "07345.00,W"},        // a negative longitude is western too
        {359.99f, F::display, deg("000", "00.60'W")},
    };
    for (const FormatCase& c : cases) EXPECT_EQ(longitude_text(c.value, c.form), c.text) << c.value;
}

TEST(FormatCoordinates, NegativeZeroPrintsWithoutAMinusSign) {
    // The equator read with "S" is -0.0.
    EXPECT_EQ(latitude_text(-0.0f, CoordinateForm::log), "0000.00,N");
    // Negative zero does not compare below zero, so it stays east, but printf would still print
    // its minus sign.
    EXPECT_EQ(longitude_text(-0.0f, CoordinateForm::display), deg("000", "00.00'E"));
}

TEST(FormatLogCoordinates, NeverWritePastTheRecordBuffer) {
    // Out-of-range numbers from a damaged field are cut short, not overflowed.
    const float wild[] = {1e30f, -3e38f, INFINITY, -INFINITY, NAN, 99999.0f};
    // These two take no buffer size, so the caller must provide at least LOG_COORDINATE_SIZE
    // characters.
    void (*formatters[])(char*, float) = {format_log_latitude, format_log_longitude};
    for (auto format : formatters) {
        for (float value : wild) {
            // The eight extra bytes are a guard: they must still hold their fill after the call,
            // and the text with its terminator must fit in front of them.
            char out[LOG_COORDINATE_SIZE + 8];
            std::memset(out, '#', sizeof out);
            format(out, value);
            EXPECT_LT(std::strlen(out), LOG_COORDINATE_SIZE) << value;
            EXPECT_EQ(std::string(out + LOG_COORDINATE_SIZE, 8), "########") << value;
        }
    }
}

// Only a capital S makes the latitude negative; a small s, an empty field or another letter leaves
// it north. Text after the number is ignored, and a field without a number gives 0.
TEST(ParseNmea, LatitudeHemispheres) {
    struct Case {
        const char* text;
        const char* hemisphere;
        float value;
    };
    const Case cases[] = {
        {"3527.450", "N", 35.4575f}, {"3527.450", "S", -35.4575f}, {"3527.450", "s", 35.4575f},
        {"3527.450", "", 35.4575f},  {"3527.450", "X", 35.4575f},  {"3527.45xyz", "N", 35.4575f},
        {"0030.0", "S", -0.5f},      {"", "N", 0.0f},              {"N", "S", 0.0f},
        {"3560.00", "N", 36.0f},  // the minutes of 60 that older logs hold
    };
    for (Case c : cases) EXPECT_FLOAT_EQ(parse_nmea_latitude(c.text, c.hemisphere), c.value) << c.text << c.hemisphere;
}

// Only a capital W turns the value round: 73.75 becomes 360 - 73.75 = 286.25, while a small w
// leaves 73.75 east. An empty field with W gives 360, not 0, as the result is not reduced to one
// turn.
TEST(ParseNmea, LongitudeHemispheres) {
    struct Case {
        const char* text;
        const char* hemisphere;
        float value;
    };
    const Case cases[] = {
        {"13945.120", "E", 139.752f}, {"07345.000", "W", 286.25f}, {"07345.000", "w", 73.75f},
        {"07345.000", "", 73.75f},    {"00000.000", "E", 0.0f},    {"18000.000", "E", 180.0f},
        {"", "W", 360.0f},
    };
    for (Case c : cases) EXPECT_FLOAT_EQ(parse_nmea_longitude(c.text, c.hemisphere), c.value) << c.text << c.hemisphere;
}

TEST(ParseNmea, WesternFixGoesBackToTheLogAsWestern) {
    char out[LOG_COORDINATE_SIZE];
    // The parser's 286.25 must come back as 73.75 W; the three decimals read are written as two.
    format_log_longitude(out, parse_nmea_longitude("07345.000", "W"));
    EXPECT_STREQ(out, "07345.00,W");
    format_log_latitude(out, parse_nmea_latitude("3330.000", "S"));
    EXPECT_STREQ(out, "3330.00,S");
}

}  // namespace
