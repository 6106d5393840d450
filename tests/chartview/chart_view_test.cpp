/*
 * Checks how a region's centre and range become the chart's edges, degrees per pixel and pixel
 * positions, and how pixels map back to degrees. Each test starts from region_view. A test that
 * then moves the centre or changes the range calls setup_chart_view_second_half before it reads
 * scales or maps points, because these are derived from the two.
 */
#include <gtest/gtest.h>

#include "chartview/chart_view.h"
#include "chartview/region_table.h"
#include "tests/support/chart_views.h"

namespace {

// Latitude spans 34.75 plus and minus 1, so 2 degrees over 425 rows (19 to 444) give 0.0047059 per
// pixel; dividing by cos(34.75 degrees) gives 0.0057274 for longitude. The centre falls at 19 +
// 212.5, floored to 231.
TEST(ChartView, RegionOneGivesTheWorkedValues) {
    chartview::ChartView chart_view = test_support::region_view(1);
    const chartview::ChartView& v = chart_view;
    EXPECT_NEAR(v.aspect, 1.0917647, 1e-7);
    EXPECT_FLOAT_EQ(v.lat_center, 34.75f);
    EXPECT_NEAR(v.lon_center, 139.16667, 1e-5);
    EXPECT_FLOAT_EQ(v.range, 1.0f);
    EXPECT_FLOAT_EQ(v.pick_tolerance, 0.05f);
    EXPECT_FLOAT_EQ(v.lat_south, 33.75f);
    EXPECT_FLOAT_EQ(v.lat_north, 35.75f);
    EXPECT_NEAR(v.lon_west, 137.83792, 1e-5);
    EXPECT_NEAR(v.lon_east, 140.49542, 1e-5);
    EXPECT_NEAR(v.lon_per_pixel, 0.0057274, 1e-7);
    EXPECT_NEAR(v.lat_per_pixel, 0.0047059, 1e-7);
    EXPECT_EQ(lon_to_x(chart_view, v.lon_center), 400);
    EXPECT_EQ(lat_to_y(chart_view, v.lat_center), 231);
    EXPECT_EQ(lat_to_y(chart_view, v.lat_north), 19);
    EXPECT_EQ(lat_to_y(chart_view, v.lat_south), 444);
    EXPECT_EQ(lon_to_x(chart_view, v.lon_west), 169);
}

// Here 0.0001 degree is about 0.02 pixel. Truncating so small a negative offset from the edge
// towards zero would leave the point on pixel 169 or 19.
TEST(ChartView, PointsJustOutsideTheEdgesFloorAwayFromTheWindow) {
    chartview::ChartView chart_view = test_support::region_view(1);
    EXPECT_EQ(lon_to_x(chart_view, chart_view.lon_west - 0.0001f), 168);
    EXPECT_EQ(lat_to_y(chart_view, chart_view.lat_north + 0.0001f), 18);
}

TEST(ChartView, InverseMappingStaysWithinOnePixelWest) {
    for (int region = 1; region <= REGION_COUNT; ++region) {
        chartview::ChartView chart_view = test_support::region_view(region);
        // A step of 7.3 pixels makes the samples fall at different fractions of a pixel.
        for (float lon = chart_view.lon_west; lon < chart_view.lon_east; lon += chart_view.lon_per_pixel * 7.3f) {
            float back = x_to_lon(chart_view, lon_to_x(chart_view, lon));
            EXPECT_LE(back, lon + 1e-4f) << "region " << region;
            EXPECT_GE(back, lon - chart_view.lon_per_pixel * 1.0001f) << "region " << region;
        }
    }
}

TEST(ChartView, ScaleFollowsTheCentreLatitudeAfterAMove) {
    chartview::ChartView chart_view = test_support::region_view(8);
    float lat_scale = chart_view.lat_per_pixel, lon_scale = chart_view.lon_per_pixel;
    chart_view.lat_center = 45.0f;
    setup_chart_view_second_half(chart_view);
    EXPECT_FLOAT_EQ(chart_view.lat_per_pixel, lat_scale);
    EXPECT_GT(chart_view.lon_per_pixel, lon_scale * 1.1f);
}

TEST(ChartView, FarPointsSaturateInsteadOfWrapping) {
    chartview::ChartView chart_view = test_support::region_view(3);
    // The window is now 2e-7 degrees high, so 50 degrees is 2.5e8 window heights, more pixels than
    // a 32-bit int holds.
    chart_view.range = 1e-7f;
    setup_chart_view_second_half(chart_view);
    EXPECT_EQ(lon_to_x(chart_view, chart_view.lon_center + 100.0f), PIXEL_LIMIT);
    EXPECT_EQ(lon_to_x(chart_view, chart_view.lon_center - 100.0f), -PIXEL_LIMIT);
    EXPECT_EQ(lat_to_y(chart_view, chart_view.lat_center + 50.0f), -PIXEL_LIMIT);
}

} // namespace
