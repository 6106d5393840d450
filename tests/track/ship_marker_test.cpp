// The track on the chart: start rings, joining lines, clipping at the window.
#include "track/ship_marker.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "chartview/chart_view.h"
#include "in_process_run.h"
#include "platform/framebuffer.h"
#include "platform/reset_for_test.h"
#include "chartview/chart_window.h"
#include "tests/support/chart_views.h"

namespace {

using in_process::Pixels;
using in_process::pixels_of_colour;

class ShipMarkerTest : public ::testing::Test {
protected:
    void SetUp() override { platform::reset_for_test(); }
    // The position of a pixel's centre, so that lon_to_x and lat_to_y give it back.
    float lon_at(int x) const { return x_to_lon(chart, x) + chart.lon_per_pixel / 2; }
    float lat_at(int y) const { return y_to_lat(chart, y) - chart.lat_per_pixel / 2; }
    void draw(int started, int colour, float lat, float lon) { draw_ship_marker(chart, ship_marker, started, colour, lat, lon); }

    chartview::ChartView chart = test_support::region_view(2);
    track::ShipMarker ship_marker;
};

TEST_F(ShipMarkerTest, AStartMarkIsTwoRingsAndLaterPositionsAreJoined) {
    draw(0, 15, lat_at(300), lon_at(400));
    Pixels rings = pixels_of_colour(15);
    EXPECT_EQ(rings.count({400, 300}), 0u); // the centre stays clear
    for (auto p : {std::pair{401, 300}, {399, 300}, {400, 301}, {400, 299}, {402, 300}, {400, 298}})
        EXPECT_EQ(rings.count(p), 1u) << p.first << "," << p.second;
    EXPECT_EQ(ship_marker.last_x, 400);
    EXPECT_EQ(ship_marker.last_y, 300);
    draw(1, 15, lat_at(300), lon_at(420));
    Pixels after = pixels_of_colour(15);
    for (int x = 400; x <= 420; ++x) EXPECT_EQ(after.count({x, 300}), 1u) << x;
    EXPECT_EQ(ship_marker.last_x, 420);
}

TEST_F(ShipMarkerTest, TwoPositionsOnOnePixelDrawThatPixel) {
    draw(0, 13, lat_at(200), lon_at(250));
    platform::framebuffer_clear();
    draw(1, 13, lat_at(200), lon_at(250));
    EXPECT_EQ(pixels_of_colour(13), (Pixels{{250, 200}}));
}

TEST_F(ShipMarkerTest, ATrackOutsideTheWindowLeavesOnlyTheLineFromTheEdgeInwards) {
    int inside_x = 300, y = 200;
    draw(0, 15, lat_at(y), lon_at(CHART_WIN_LEFT - 60)); // west of the window: no mark
    EXPECT_TRUE(pixels_of_colour(15).empty());
    EXPECT_EQ(ship_marker.last_x, CHART_WIN_LEFT - 60); // remembered all the same
    draw(1, 15, lat_at(y), lon_at(inside_x));
    Pixels line = pixels_of_colour(15);
    EXPECT_EQ(line.size(), size_t(inside_x - CHART_WIN_LEFT + 1));
    EXPECT_EQ(line.begin()->first, CHART_WIN_LEFT);
    // A replay starts with a mark of its own, not a line from the recording's last point.
    platform::framebuffer_clear();
    draw(0, 13, lat_at(y + 50), lon_at(inside_x));
    Pixels mark = pixels_of_colour(13);
    EXPECT_FALSE(mark.empty());
    for (auto [px, py] : mark) {
        EXPECT_LE(std::abs(px - inside_x), 2);
        EXPECT_LE(std::abs(py - (y + 50)), 2);
    }
}

} // namespace
