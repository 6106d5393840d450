// The chart aids drawn from a view alone: the grid labels' texts, the scale
// bar's round length against the chart's scale worked by hand, and the bar's
// pixels as the layer holds them.
#include "screen/chart_aids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/overlay.h"
#include "platform/text_encoding.h"
#include "screen/grid_labels.h"
#include "screen/scale_bar.h"
#include "tests/support/chart_views.h"

namespace {

constexpr float TENTH = float(1.0L / 600), MINUTE = float(1.0L / 60), TEN_MINUTES = float(1.0L / 6);

TEST(GridLabels, DegreesMinutesAndHemisphereOfALine) {
    struct Case {
        long double degrees;
        float step;
        const char* latitude;
        const char* longitude;
    } cases[] = {
        {35 + 20.0L / 60, TEN_MINUTES, "35ﾟ20'N", "035ﾟ20'E"},
        {139 + 40.0L / 60, TEN_MINUTES, "139ﾟ40'N", "139ﾟ40'E"}, // a latitude past 90 never comes
        {0, 10, "00ﾟ00'N", "000ﾟ00'E"},
        {-(33 + 30.0L / 60), TEN_MINUTES, "33ﾟ30'S", "033ﾟ30'W"},
        {180, 10, "180ﾟ00'N", "180ﾟ00'E"},
        {190, 10, "190ﾟ00'N", "170ﾟ00'W"},
        {360, 10, "360ﾟ00'N", "000ﾟ00'E"},
        // A line a float's rounding short of a whole minute is that minute, never 59.99'.
        {34.99999994L, MINUTE, "35ﾟ00'N", "035ﾟ00'E"},
        {35 + 21.3L / 60, TENTH, "35ﾟ21.3'N", "035ﾟ21.3'E"},
        {35 + 21.0L / 60, TENTH, "35ﾟ21.0'N", "035ﾟ21.0'E"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::cp932_to_utf8(grid_latitude_label(c.degrees, c.step)), c.latitude) << double(c.degrees);
        EXPECT_EQ(platform::cp932_to_utf8(grid_longitude_label(c.degrees, c.step)), c.longitude) << double(c.degrees);
    }
}

// A pixel spans 120 x range / 425 miles (range in degrees); the bar is the
// longest of 1, 2, 5 x 10^n miles within a third of the window (464 / 3 pixels).
TEST(ScaleBar, TheLongestRoundLengthWithinAThirdOfTheWindow) {
    struct Case {
        const char* name;
        chartview::ChartView view;
        const char* miles;
        int pixels;
    } cases[] = {
        // 0.28235 M a pixel, 43.7 M at most: 20 M is 70.8 pixels.
        {"region 1", test_support::region_view(1), "20", 71},
        // 0.084706 M, 13.1 M at most: 10 M is 118.06.
        {"region 2", test_support::region_view(2), "10", 118},
        // 0.037647 M, 5.82 M at most: 5 M is 132.8.
        {"region 3", test_support::region_view(3), "5", 133},
        // 0.84706 M, 131 M at most: 100 M is 118.06.
        {"region 6", test_support::region_view(6), "100", 118},
        // Range 0.2': 0.00094118 M, 0.1456 M at most: 0.1 M is 106.25.
        {"a tenth of a mile", test_support::view_around(139.40f, 35.10f, 0.2f), "0.1", 106},
        // Range 0.3': 0.0014118 M, 0.2184 M at most: 0.2 M is 141.67.
        {"a fifth of a mile", test_support::view_around(139.40f, 35.10f, 0.3f), "0.2", 142},
        // Range 0.02': 0.000094118 M, 0.01456 M at most: 0.01 M is 106.25. (Near the
        // equator, where a float latitude holds so small a range to the pixel.)
        {"a harbour", test_support::view_around(139.40f, 0.006f, 0.02f), "0.01", 106},
    };
    for (const Case& c : cases) {
        ScaleLength length = scale_bar_length(c.view);
        EXPECT_EQ(length.miles, c.miles) << c.name;
        EXPECT_EQ(length.pixels, c.pixels) << c.name;
    }
    chartview::ChartView degenerate = test_support::region_view(1);
    degenerate.lat_per_pixel = 0;
    EXPECT_EQ(scale_bar_length(degenerate).pixels, 0);
}

class ChartAids : public ::testing::Test {
protected:
    void SetUp() override { platform::overlays_clear(); }
    void TearDown() override { platform::overlays_clear(); }
    static std::vector<uint8_t> layer_pixels() {
        std::vector<uint8_t> screen(platform::SCREEN_WIDTH * platform::SCREEN_HEIGHT, 0xEE); // no colour
        platform::overlay(platform::OverlayLayer::chart_aids).composite(screen.data());
        return screen;
    }
};

TEST_F(ChartAids, TheBarSpansItsLengthBetweenItsTicksAboveTheBottomLeftCorner) {
    draw_chart_aids(test_support::region_view(1));
    const std::vector<uint8_t> screen = layer_pixels();
    auto at = [&](int x, int y) { return screen[size_t(y) * platform::SCREEN_WIDTH + size_t(x)]; };
    // The bar's two rows run from its left tick at 175 to its right tick 71 pixels on.
    for (int y : {439, 440}) {
        for (int x = 175; x <= 246; ++x) ASSERT_EQ(at(x, y), platform::palette::WHITE) << x << "," << y;
        EXPECT_EQ(at(174, y), platform::palette::BLACK);
        EXPECT_EQ(at(247, y), platform::palette::BLACK);
    }
    for (int y = 435; y <= 438; ++y) {
        EXPECT_EQ(at(175, y), platform::palette::WHITE);
        EXPECT_EQ(at(246, y), platform::palette::WHITE);
        EXPECT_EQ(at(210, y), platform::palette::BLACK);
    }
    EXPECT_NE(platform::overlay_text_lines().find("chart_aids 195 419 20 M\n"), std::string::npos);
}

TEST_F(ChartAids, ADrawingReplacesTheLastAndClearingLeavesNothing) {
    draw_chart_aids(test_support::region_view(1));
    draw_chart_aids(test_support::region_view(6));
    const std::string lines = platform::overlay_text_lines();
    EXPECT_NE(lines.find("100 M"), std::string::npos);
    EXPECT_EQ(lines.find("20 M"), std::string::npos);
    clear_chart_aids();
    EXPECT_EQ(platform::overlay_text_lines(), "");
    const std::vector<uint8_t> screen = layer_pixels();
    EXPECT_TRUE(std::all_of(screen.begin(), screen.end(), [](uint8_t p) { return p == 0xEE; }));
}

} // namespace
