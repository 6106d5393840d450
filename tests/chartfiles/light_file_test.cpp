/*
 * Draws small light files and compares the whole framebuffer with circles from the reference
 * drawing code. A file's first line gives a count N, and up to N records after it are marked where
 * they lie in the chart window. Expected positions are written in the same packed degrees and
 * minutes as the files. The last two tests call the record splitter and the count reader directly,
 * without a file or a screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_files_fixture.h"
#include "chartfiles/light_file.h"
#include "chartfiles/light_record.h"
#include "screen/text_screen.h"

namespace {

using LightFile = ChartFilesTest;

std::string record(const char* lat, const char* lon) {
    return std::string("2030,Tsurugi-zaki,") + lat + "," + lon + ",Fl W,15s,19M\r\n";
}

Pixels expected_lights(const ChartFilesTest& test, const std::vector<PackedPoint>& lights) {
    return drawn([&] {
        for (PackedPoint p : lights) reference::draw_circle(test.x_of(p), test.y_of(p), 1, 14);
    });
}

TEST_F(LightFile, MarksTheFirstNRecordsInTheWindow) {
    const std::string a = record("35.20", "139.45"), b = record("35.25", "139.50"), c = record("35.15", "139.40");
    struct Case {
        const char* what;
        std::string content;
        std::vector<PackedPoint> expected;
    };
    // The comma in "Tsurugi,zaki" makes "zaki" the latitude field and 35.20 the longitude, so that
    // record leaves no mark in the window. In the long record 20 + 59 bytes fill one read of 79;
    // "2,Next" then starts the second record, and with N = 2 the line from c is not reached.
    const Case cases[] = {
        {"empty file", "", {}},
        {"empty first line", "\n" + a, {}},
        {"N = 0", "0\n" + a, {}},
        {"negative N", "-2\n" + a + b, {}},
        {"records after the N-th are never read", "2\r\n" + a + b + c, {{35.20f, 139.45f}, {35.25f, 139.50f}}},
        {"more fields on the count line", "1,lights of the bay\n" + a, {{35.20f, 139.45f}}},
        {"fewer records than N", "5\n" + a + b, {{35.20f, 139.45f}, {35.25f, 139.50f}}},
        {"a light outside the window", "1\n" + record("35.20", "138.00"), {}},
        {"a comma in the name shifts the fields", "2\n2030,Tsurugi,zaki,35.20,139.45,Fl W,15s,19M\n" + b,
         {{35.25f, 139.50f}}},
        {"a record longer than 79 bytes goes on as the next record",
         "2\n" + std::string("1,Long,35.20,139.45,") + std::string(79 - 20, 'x') + "2,Next,35.25,139.50\n" + c,
         {{35.20f, 139.45f}, {35.25f, 139.50f}}},
    };
    for (const Case& k : cases) {
        write("LIGHT/TEST.LT3", k.content);
        platform::framebuffer_clear();
        EXPECT_EQ(draw_light_file("TEST.LT3"), 0) << k.what;
        EXPECT_TRUE(screen() == expected_lights(*this, k.expected)) << k.what;
    }
}

TEST_F(LightFile, PollsTheKeyboardOncePerRecordEvenPastTheEnd) {
    write("LIGHT/TEST.LT3", "4\n" + record("35.20", "139.45"));
    // N = 4 with one record in the file still polls four times: 'a' to 'd' are taken and 'e' is
    // left.
    for (char k : std::string("abcde")) platform::key_push(uint8_t(k));
    EXPECT_EQ(draw_light_file("TEST.LT3"), 0);
    EXPECT_EQ(platform::key_pop(), 'e');

    // The queue is empty again here, so ESC meets the first poll, which comes before the first
    // mark.
    platform::key_push(KEY_ESC);
    platform::framebuffer_clear();
    EXPECT_EQ(draw_light_file("TEST.LT3"), KEY_ESC);
    EXPECT_TRUE(lit_pixels(screen()).empty());
}

TEST_F(LightFile, LightOnTheWindowEdgeIsMarkedAndClipped) {
    write("LIGHT/EDGE.LT3", "1\n" + record("35.20", "139.45"));
    // Move the chart so that the light falls on the left column and the bottom row.
    const float lat = dmm_to_degrees(35.20f), lon = dmm_to_degrees(139.45f);
    chart_view.lon_west = lon;
    // Puts the light 425.5 rows below the window's top, in the middle of the last row, so that
    // rounding to float cannot move it into another.
    chart_view.lat_north = float(lat + 425.5L * chart_view.lat_per_pixel);
    ASSERT_EQ(lon_to_x(lon), CHART_WIN_LEFT);
    ASSERT_EQ(lat_to_y(lat), CHART_WIN_BOTTOM);
    draw_light_file("EDGE.LT3");
    // Of the four neighbours only the one above and the one to the right lie in the window.
    std::vector<std::pair<int, int>> expected = {{CHART_WIN_LEFT, CHART_WIN_BOTTOM - 1},
                                                 {CHART_WIN_LEFT + 1, CHART_WIN_BOTTOM}};
    EXPECT_EQ(lit_pixels(screen()), expected);
}

TEST_F(LightFile, NegativeLongitudeIsPlacedEastOf180) {
    use_view(359.30f, 35.0f, 60.0f);
    write("LIGHT/WEST.LT3", "1\n" + record("35.00", "-0.30"));
    draw_light_file("WEST.LT3");
    EXPECT_EQ(x_of({35.0f, -0.30f}), lon_to_x(359.5f));
    EXPECT_TRUE(screen() == expected_lights(*this, {{35.00f, -0.30f}}));
    // Two blank screens would also compare equal, so this shows that a mark was drawn.
    EXPECT_FALSE(lit_pixels(screen()).empty());
}

TEST(LightRecord, FieldsAreCutToTheirBuffers) {
    LightRecord r;
    split_light_record("2030XXXX,ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz,35.153670123,139.44717,"
                       "Fl(2)W_long,15s_long,19M\r\n",
                       r);
    // Seven of the eight characters survive, as the buffer's last byte holds the NUL; the rest is
    // dropped and does not spill into the next field.
    EXPECT_STREQ(r.code, "2030XXX");
    EXPECT_STREQ(r.name, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklm");
    EXPECT_STREQ(r.lat, "35.153670");
    EXPECT_STREQ(r.lon, "139.44717");
    EXPECT_STREQ(r.detail1, "Fl(2)W_");
    EXPECT_STREQ(r.detail2, "15s_l");
    EXPECT_STREQ(r.detail3, "19M\r\n");
}

// Counts out of range stop at the limits instead of wrapping: 40000 gives 32767, where a wrapped
// value would be -25536.
TEST(LightRecord, CountIsA16BitIntegerFromTheFirstField) {
    const std::pair<const char*, int> cases[] = {
        {"24\r\n", 24}, {"  7,x", 7}, {"12.9\n", 12},       {"", 0},          {"abc\n", 0},
        {",,3\n", 3},   {"-5\n", -5}, {"40000\n", 32767}, {"-40000", -32768}, {"1234567", 32767},
    };
    for (auto [line, n] : cases) EXPECT_EQ(read_light_count(line), n) << line;
}

} // namespace
