/*
 * Draws chart grids into the framebuffer and reads the pixels back. For the built-in regions it
 * compares the places of the lines with known rows and columns, then checks that nothing leaves
 * the window or breaks the frame. A view near 0 N 180 E shows the two lines that have colours of
 * their own. The framebuffer is shared, so it is cleared before each drawing.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/chart_grid.h"
#include "chartview/chart_view.h"
#include "chartview/region_table.h"
#include "platform/framebuffer.h"
#include "tests/support/chart_views.h"

namespace {

struct GridLines {
    std::set<int> rows, cols;
};

// No bounds check: x must be 0 to 639 and y 0 to 479.
uint8_t pixel(int x, int y) { return platform::framebuffer().pixels[size_t(y) * 640 + size_t(x)]; }

// Draws a region's frame and grid on a blank screen and reads the lines back.
GridLines draw_region(int region) {
    const chartview::ChartView chart_view = test_support::region_view(region);
    platform::framebuffer_clear();
    draw_chart_frame(chart_view, 13);
    draw_chart_grid(chart_view);
    GridLines g;
    // A grid row is blue across the window, away from the vertical lines; likewise columns.
    for (int y = 19; y <= 444; ++y)
        if (pixel(169, y) != 0 && pixel(170, y) != 0 && pixel(400, y) != 0) g.rows.insert(y);
    // All three probes must be lit: a grid row crossing one of them lights it for every column,
    // but the other two still decide. The scan starts and ends just inside the frame, which would
    // otherwise count as a line.
    for (int x = 169; x <= 633; ++x)
        if (pixel(x, 20) != 0 && pixel(x, 100) != 0 && pixel(x, 300) != 0) g.cols.insert(x);
    return g;
}

TEST(ChartGrid, RowsAndColumnsOfTheBuiltInRegions) {
    struct Case {
        int region;
        std::set<int> rows, cols;
    };
    const Case cases[] = {
        {1, {177, 390}, {196, 371, 545}},
        {6, {89, 160, 231, 302, 373}, {}},
        {7, {53, 124, 195, 266, 337, 408}, {}},
        {8, {89, 160, 231, 302, 373}, {}},
    };
    for (const auto& c : cases) {
        GridLines g = draw_region(c.region);
        EXPECT_EQ(g.rows, c.rows) << "region " << c.region;
        // An empty set of columns means not compared, not that the region has none.
        if (!c.cols.empty()) {
            EXPECT_EQ(g.cols, c.cols) << "region " << c.region;
        }
    }
}

TEST(ChartGrid, NothingOutsideTheFrameAndTheFrameUnbroken) {
    for (int region = 1; region <= REGION_COUNT; ++region) {
        draw_region(region);
        for (int x = 0; x < 640; ++x)
            for (int y = 0; y < 480; ++y) {
                bool on_frame = ((x == 168 || x == 634) && y >= 18 && y <= 445) ||
                                ((y == 18 || y == 445) && x >= 168 && x <= 634);
                bool inside = x >= 169 && x <= 633 && y >= 19 && y <= 444;
                // The grid is drawn after the frame, so a line one pixel too long would show as a
                // 1 where 13 is due. ASSERT stops at the first wrong pixel of the 307200.
                if (on_frame) ASSERT_EQ(pixel(x, y), 13) << "region " << region << " at " << x << "," << y;
                else if (!inside) ASSERT_EQ(pixel(x, y), 0) << "region " << region << " at " << x << "," << y;
                else ASSERT_TRUE(pixel(x, y) == 0 || pixel(x, y) == 1) << "region " << region;
            }
    }
}

TEST(ChartGrid, EquatorAndAntimeridianLinesTakeTheirColours) {
    const chartview::ChartView chart_view = test_support::view_around(179.3f, 0.18f, 60); // 0 deg 18 min N
    platform::framebuffer_clear();
    draw_chart_grid(chart_view);
    int equator = lat_to_y(chart_view, 0.0f), meridian = lon_to_x(chart_view, 180.0f);
    // Both lines must be well inside the window, or the search below could miss them for a reason
    // other than colour.
    ASSERT_GT(equator, 19);
    ASSERT_LT(equator, 444);
    ASSERT_GT(meridian, 169);
    ASSERT_LT(meridian, 633);
    bool cyan = false, brown = false;
    // One hit within two pixels is enough: the colour is tested here, not the exact place.
    for (int d = -2; d <= 2; ++d) {
        cyan |= pixel(300, equator + d) == 3;
        brown |= pixel(meridian + d, 100) == 6;
    }
    EXPECT_TRUE(cyan);
    EXPECT_TRUE(brown);
}

} // namespace
