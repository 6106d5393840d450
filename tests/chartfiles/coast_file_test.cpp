#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "chart_files_fixture.h"
#include "chartfiles/coast_file.h"
#include "screen/text_screen.h"

namespace {

using CoastFile = ChartFilesTest;

TEST_F(CoastFile, DrawsTheRecordsAsTheFormatSays) {
    const std::string padded_to_59 = "35.00,139.40," + std::string(59 - 13, ' ');
    struct Case {
        const char* what;
        std::string content;
        std::vector<std::vector<PackedPoint>> expected;
    };
    const Case cases[] = {
        {"empty file", "", {}},
        {"a single point", "35.20,139.45\n", {}},
        {"two points", "35.20,139.45\n35.25,139.50\n", {{{35.20f, 139.45f}, {35.25f, 139.50f}}}},
        {"CR LF lines", "35.20,139.45\r\n35.25,139.50\r\n", {{{35.20f, 139.45f}, {35.25f, 139.50f}}}},
        {"last line without line feed", "35.20,139.45\n35.25,139.50\n35.15,139.40", {{{35.20f, 139.45f}, {35.25f, 139.50f}}}},
        {"breaks first, twice, and between",
         "99,0\n35.20,139.45\n35.25,139.50\n99\n90.00,139.5\n35.15,139.40\n35.10,139.45\n",
         {{{35.20f, 139.45f}, {35.25f, 139.50f}}, {{35.15f, 139.40f}, {35.10f, 139.45f}}}},
        {"89.00 is a point", "35.20,139.45\n89.00,139.45\n", {{{35.20f, 139.45f}, {89.00f, 139.45f}}}},
        {"89.01 is a break", "35.20,139.45\n89.01,139.45\n35.25,139.50\n", {}},
        {"blank line is a point at 0 N 0 E", "35.20,139.45\n\n35.25,139.50\n",
         {{{35.20f, 139.45f}, {0.0f, 0.0f}, {35.25f, 139.50f}}}},
        {"leading and repeated commas", ",35.20,139.45\n,,35.25,,,139.50,extra\n", {{{35.20f, 139.45f}, {35.25f, 139.50f}}}},
        {"text without a number reads as 0", "35.20,139.45\nN35.25,E139.50\n", {{{35.20f, 139.45f}, {0.0f, 0.0f}}}},
        {"a long line is read in pieces of 59 bytes", padded_to_59 + "35.20,139.45\n35.25,139.50\n",
         {{{35.00f, 139.40f}, {35.20f, 139.45f}, {35.25f, 139.50f}}}},
        {"a field is cut at 13 characters", "35.20,139.45\n000000000000035.25,139.50\n",
         {{{35.20f, 139.45f}, {0.0f, 139.50f}}}},
        {"a NUL byte ends the line's text", std::string("35.20,139.45\n35.25\0,139.50\n", 27),
         {{{35.20f, 139.45f}, {35.25f, 0.0f}}}},
    };
    for (const Case& c : cases) {
        write("COAST/TEST.CT3", c.content);
        platform::framebuffer_clear();
        EXPECT_EQ(draw_coast_file("COAST\\", "TEST.CT3"), 0) << c.what;
        EXPECT_TRUE(screen() == expected_polylines(c.expected)) << c.what;
    }
}

// Short random segments across the window's edges, and long ones around it:
// each is drawn exactly as the step-by-step line between its ends.
TEST_F(CoastFile, RandomSegmentsAroundTheWindowMatchTheSteppedLines) {
    std::mt19937 rng(99);
    const chartview::ChartView& v = chart_view;
    auto packed = [](double degrees) { // decimal degrees to DDD.MM
        double whole = std::floor(degrees);
        return whole + (degrees - whole) * 0.6;
    };
    std::uniform_real_distribution<double> unit(0, 1), near_edge(-6, 6), along(-30, 30), anywhere(-500, 1100);
    std::string content;
    std::vector<std::vector<PackedPoint>> expected;
    char line[64];
    for (int i = 0; i < 600; ++i) {
        // A point on the window's outline, in pixels.
        double t = unit(rng) * 2, px, py;
        bool vertical_edge = i % 2;
        if (vertical_edge) px = t < 1 ? CHART_WIN_LEFT : CHART_WIN_RIGHT + 1, py = CHART_WIN_TOP + (t - int(t)) * 426;
        else py = t < 1 ? CHART_WIN_TOP : CHART_WIN_BOTTOM + 1, px = CHART_WIN_LEFT + (t - int(t)) * 465;
        expected.emplace_back();
        for (int end = 0; end < 2; ++end) {
            double x = px, y = py;
            if (i % 10 == 9) x += anywhere(rng), y += anywhere(rng);
            else if (vertical_edge) x += near_edge(rng), y += along(rng);
            else x += along(rng), y += near_edge(rng);
            double lon = v.lon_west + (x - CHART_WIN_LEFT) * v.lon_per_pixel;
            double lat = v.lat_north - (y - CHART_WIN_TOP) * v.lat_per_pixel;
            std::snprintf(line, sizeof line, "%.7f,%.7f", packed(lat), packed(lon));
            content += line;
            content += "\n";
            PackedPoint p{};
            std::sscanf(line, "%f,%f", &p.lat, &p.lon);
            expected.back().push_back(p);
        }
        content += "99\n";
    }
    write("COAST/RANDOM.CT3", content);
    draw_coast_file("COAST\\", "RANDOM.CT3");
    EXPECT_TRUE(screen() == expected_polylines(expected));
    EXPECT_GT(lit_pixels(screen()).size(), 1000u);
}

TEST_F(CoastFile, NegativeLongitudeIsPlacedEastOf180) {
    use_view(359.30f, 35.0f, 60.0f);
    write("COAST/WEST.CT3", "35.00,-0.30\n35.10,-0.20\n");
    draw_coast_file("COAST\\", "WEST.CT3");
    // -0 deg 30 min is 359.5 deg east, in the middle of this chart.
    EXPECT_EQ(x_of({35.0f, -0.30f}), lon_to_x(359.5f));
    EXPECT_TRUE(screen() == expected_polylines({{{35.00f, -0.30f}, {35.10f, -0.20f}}}));
    EXPECT_FALSE(lit_pixels(screen()).empty());
}

TEST_F(CoastFile, EscStopsTheDrawingAndOtherKeysAreDiscarded) {
    write("COAST/TEST.CT3", "35.20,139.45\n35.25,139.50\n35.15,139.40\n");
    platform::key_push(KEY_ESC);
    EXPECT_EQ(draw_coast_file("COAST\\", "TEST.CT3"), KEY_ESC);
    EXPECT_TRUE(lit_pixels(screen()).empty());

    // Each line polls once: two keys are read with the first two lines, ESC before the third.
    platform::key_push('a');
    platform::key_push('b');
    platform::key_push(KEY_ESC);
    EXPECT_EQ(draw_coast_file("COAST\\", "TEST.CT3"), KEY_ESC);
    EXPECT_TRUE(screen() == expected_polylines({{{35.20f, 139.45f}, {35.25f, 139.50f}}}));

    platform::key_push('c');
    EXPECT_EQ(draw_coast_file("COAST\\", "TEST.CT3"), 0);
    EXPECT_FALSE(platform::key_waiting());
}

TEST_F(CoastFile, NamesAreFoundWhateverTheirCase) {
    write("COAST/kantoh.ct3", "35.20,139.45\n35.25,139.50\n");
    EXPECT_EQ(draw_coast_file("COAST\\", "KANTOH.CT3"), 0);
    EXPECT_TRUE(screen() == expected_polylines({{{35.20f, 139.45f}, {35.25f, 139.50f}}}));
}

// At a deep zoom a point some degrees away lies beyond the pixel range and its
// pixel is held at the limit; the segment must still be drawn where it lies.
// (Near 0 N 0 E, where floats resolve such a zoom.)
TEST_F(CoastFile, SegmentsFromBeyondThePixelRangeAreDrawnWhereTheyLie) {
    use_view(0.30f, 0.30f, 0.00006f); // half a millimetre per pixel
    const int cx = x_of({0.30f, 0.30f}), cy = y_of({0.30f, 0.30f});
    ASSERT_EQ(x_of({0.30f, 20.0f}), PIXEL_LIMIT);
    ASSERT_EQ(y_of({-20.0f, 0.30f}), PIXEL_LIMIT);

    // Along a row and a column through the centre, to far outside.
    write("COAST/FAR.CT3", "0.30,0.00\n0.30,20.00\n99\n-20.00,0.30\n20.00,0.30\n");
    draw_coast_file("COAST\\", "FAR.CT3");
    Pixels cross = drawn([&] {
        reference::draw_chart_line(CHART_WIN_LEFT, cy, CHART_WIN_RIGHT, cy, 11);
        reference::draw_chart_line(cx, CHART_WIN_TOP, cx, CHART_WIN_BOTTOM, 11);
    });
    EXPECT_TRUE(screen() == cross);

    // A slanted one from far away to the centre: every pixel within one of the true line.
    platform::framebuffer_clear();
    write("COAST/SLANT.CT3", "-9.00,20.00\n0.30,0.30\n");
    draw_coast_file("COAST\\", "SLANT.CT3");
    const chartview::ChartView& v = chart_view;
    long double fx = ((long double)dmm_to_degrees(20.0f) - v.lon_west) / v.lon_per_pixel + CHART_WIN_LEFT;
    long double fy = ((long double)v.lat_north - dmm_to_degrees(-9.0f)) / v.lat_per_pixel + CHART_WIN_TOP;
    ASSERT_GT(fx, PIXEL_LIMIT);
    auto lit = lit_pixels(screen());
    ASSERT_GT(lit.size(), 200u);
    for (auto [x, y] : lit) {
        long double t = (x - (long double)cx) / (fx - cx);
        EXPECT_NEAR((long double)y, cy + t * (fy - cy), 1.0L) << x << "," << y;
    }

    // Nothing drawn from segments that pass the window by, or from numbers out of range.
    platform::framebuffer_clear();
    write("COAST/MISS.CT3", "10.00,0.00\n0.00,20.00\n1e999,0.30\n0.30,0.30\n-1e999,1e999\n");
    draw_coast_file("COAST\\", "MISS.CT3");
    EXPECT_TRUE(lit_pixels(screen()).empty());
}

} // namespace
