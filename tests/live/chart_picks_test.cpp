// Where the recording screen's chart goes when it follows the ship: the ship a
// third of the way in from the edge opposite the one it neared, at the same
// scale, along each axis where it neared one.
#include "live/chart_picks.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/chart_views.h"

namespace {

TEST(ChartPicks, AShipNearAnEdgeOrOffTheChartStandsAThirdOfTheWayInFromTheOtherEdge) {
    const chartview::ChartView chart = test_support::view_around(139.45f, 35.168f, 1);
    // The window is 169-633 by 19-444: an eighth is 58 by 53 pixels, a third 154 by 141.
    struct Case {
        ScreenPoint ship;
        std::optional<ScreenPoint> after; // where the ship stands on the new chart; none: no new chart
    } cases[] = {
        {{401, 231}, std::nullopt},
        {{575, 391}, std::nullopt}, // on the eighths, not past them
        {{227, 72}, std::nullopt},
        {{576, 231}, ScreenPoint{323, 231}},
        {{226, 231}, ScreenPoint{479, 231}},
        {{401, 71}, ScreenPoint{401, 303}},
        {{401, 392}, ScreenPoint{401, 160}},
        {{900, 600}, ScreenPoint{323, 160}}, // off the chart beyond a corner
        {{-2000, 100}, ScreenPoint{479, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.ship.x << " " << c.ship.y);
        std::optional<ScreenPoint> centre = live::follow_centre(chart, c.ship);
        ASSERT_EQ(centre.has_value(), c.after.has_value());
        if (!centre) continue;
        live::ChartPlace place = live::place_of_pick(chart, {*centre, 1});
        EXPECT_EQ(place.range, chart.range);
        chartview::ChartView next = chart;
        next.lat_center = place.lat_center;
        next.lon_center = place.lon_center;
        setup_chart_view_second_half(next);
        // The ship's place, taken on the first chart, on the new one.
        float lat = y_to_lat(chart, c.ship.y), lon = x_to_lon(chart, c.ship.x);
        EXPECT_NEAR(lon_to_x(next, lon), c.after->x, 1);
        EXPECT_NEAR(lat_to_y(next, lat), c.after->y, 1);
    }
}

} // namespace
