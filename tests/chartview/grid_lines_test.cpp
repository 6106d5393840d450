/*
 * Checks the grid of latitude and longitude lines laid over a chart: the step chosen from the
 * range, and each line's pixel and degree value. Both lists go through one shared helper, which
 * compares them with the same projection that places points on the chart, so grid and points
 * cannot drift apart unnoticed.
 */
#include "chartview/grid_lines.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/chart_views.h"

namespace {

using chartview::ChartGrid;
using chartview::ChartView;
using chartview::GridLine;

// A range on a limit takes the wider step: 1/12 degree already gives 1/6, while 0.08, just below
// it, still gives 1/60.
TEST(GridLines, StepFollowsTheRangeWithStrictLimits) {
    struct Case {
        float range;
        float step;
    } cases[] = {
        {0.004f, 1.0f / 600}, {0.005f, 1.0f / 60}, {0.08f, 1.0f / 60}, {1.0f / 12, 1.0f / 6},
        {0.5f, 1.0f / 6},     {1.0f, 1.0f},        {3.0f, 1.0f},       {10.0f, 10.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(chartview::grid_step(c.range), c.step) << c.range;
}

// Every line's value is a whole number of steps (to a float's rounding of the
// first line), one step from the next, and the projection puts that value within
// a pixel of the line (the grid rounds its base first).
template <typename ToPixel>
void expect_lines_carry_their_values(const std::vector<GridLine>& lines, float step, ToPixel to_pixel,
                                     const char* what) {
    ASSERT_FALSE(lines.empty()) << what;
    for (size_t i = 0; i < lines.size(); ++i) {
        const GridLine& line = lines[i];
        // Steps are counted from zero, not from the first line; otherwise an evenly spaced grid
        // shifted by half a step would pass.
        long double whole_steps = std::round(double(line.degrees / step)) * (long double)step;
        EXPECT_NEAR(double(line.degrees), double(whole_steps), 1e-5) << what << " " << i;
        if (i > 0) {
            // The difference is signed, so values must rise along the list: latitudes run
            // northward, with falling pixels. A float near 139 is only good to about 1.5e-5, too
            // coarse for this tolerance, so the values need a wider type.
            EXPECT_NEAR(double(line.degrees - lines[i - 1].degrees), double(step), 1e-6) << what << " " << i;
        }
        EXPECT_LE(std::llabs(to_pixel(float(line.degrees)) - line.pixel), 1) << what << " " << i;
    }
}

TEST(GridLines, EachLineCarriesTheRoundValueItIsDrawnFor) {
    struct Case {
        const char* name;
        ChartView view;
    };
    // Taken as sixtieths of a degree, 20, 3 and 0.25 are ranges of 1/3, 0.05 and 0.0042 degree,
    // whose steps are the 10', 1' and 0.1' of the names. The last case has negative values on both
    // axes.
    const Case cases[] = {
        {"region 1", test_support::region_view(1)},
        {"region 3", test_support::region_view(3)},
        {"region 7", test_support::region_view(7)},
        {"10' lines off Kannonzaki", test_support::view_around(139.44f, 35.15f, 20)},
        {"1' lines", test_support::view_around(139.44f, 35.15f, 3)},
        {"0.1' lines", test_support::view_around(139.44f, 35.15f, 0.25f)},
        {"south and west", test_support::view_around(-70.3f, -33.2f, 30)},
    };
    for (const Case& c : cases) {
        ChartGrid grid = chartview::chart_grid(c.view);
        expect_lines_carry_their_values(
            grid.latitudes, grid.step, [&](float d) { return lat_to_y(c.view, d); }, c.name);
        expect_lines_carry_their_values(
            grid.longitudes, grid.step, [&](float d) { return lon_to_x(c.view, d); }, c.name);
        EXPECT_GE(grid.latitudes.front().pixel, c.view.win_top) << c.name;
        EXPECT_LE(grid.longitudes.back().pixel, c.view.win_right) << c.name;
    }
}

// With range 1 the step is 1 degree, and 33.75 to 35.75 holds just 34 and 35. Latitude 35 projects
// to 19 + 0.75 / 0.0047059 = 178.4, pixel 178, but its line stands at 177: the one pixel the
// helper allows.
TEST(GridLines, RegionOneHasItsWholeDegrees) {
    ChartGrid grid = chartview::chart_grid(test_support::region_view(1));
    ASSERT_EQ(grid.latitudes.size(), 2u);
    EXPECT_EQ(grid.latitudes[0].pixel, 390);
    EXPECT_DOUBLE_EQ(double(grid.latitudes[0].degrees), 34.0);
    EXPECT_EQ(grid.latitudes[1].pixel, 177);
    EXPECT_DOUBLE_EQ(double(grid.latitudes[1].degrees), 35.0);
    ASSERT_EQ(grid.longitudes.size(), 3u);
    EXPECT_EQ(grid.longitudes[0].pixel, 196);
    EXPECT_DOUBLE_EQ(double(grid.longitudes[0].degrees), 138.0);
    EXPECT_EQ(grid.longitudes[2].pixel, 545);
    EXPECT_DOUBLE_EQ(double(grid.longitudes[2].degrees), 140.0);
}

// One zero scale is enough to empty both lists, though the longitude scale is still good; the step
// of 0 goes with them.
TEST(GridLines, ADegenerateChartHasNone) {
    ChartView v = test_support::region_view(1);
    v.lat_per_pixel = 0;
    ChartGrid grid = chartview::chart_grid(v);
    EXPECT_EQ(grid.step, 0.0f);
    EXPECT_TRUE(grid.latitudes.empty());
    EXPECT_TRUE(grid.longitudes.empty());
}

} // namespace
