// The quick mapping gives lon_to_x's and lat_to_y's pixel for every float: at
// every pixel's edge on each region's chart and on charts zoomed far in and
// out (where the two quotients round apart first), at random positions around
// them, far away and at numbers that are none.
#include "chartview/pixel_mapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "tests/support/chart_views.h"

namespace {

using chartview::ChartView;
using chartview::PixelMapping;

std::vector<ChartView> views() {
    std::vector<ChartView> all;
    for (int region = 1; region <= REGION_COUNT; ++region) all.push_back(test_support::region_view(region));
    for (float range : {0.001f, 0.37f, 2000.0f}) all.push_back(test_support::view_around(130.57f, 33.57f, range));
    all.push_back(test_support::view_around(359.59f, -0.01f, 3.0f)); // about 0 N 0 E, from the east
    return all;
}

// The float and its neighbours, two each side.
std::vector<float> around(float f) {
    std::vector<float> near = {f};
    float below = f, above = f;
    for (int i = 0; i < 2; ++i) {
        below = std::nextafter(below, -INFINITY);
        above = std::nextafter(above, INFINITY);
        near.push_back(below);
        near.push_back(above);
    }
    return near;
}

TEST(PixelMapping, EveryPixelsEdgeAndItsNeighbours) {
    for (const ChartView& v : views()) {
        const PixelMapping map(v);
        for (int x = v.win_left - 2000; x <= v.win_right + 2000; ++x)
            for (float lon : around(x_to_lon(v, x))) ASSERT_EQ(map.x(lon), lon_to_x(v, lon)) << lon << " range " << v.range;
        for (int y = v.win_top - 2000; y <= v.win_bottom + 2000; ++y)
            for (float lat : around(y_to_lat(v, y))) ASSERT_EQ(map.y(lat), lat_to_y(v, lat)) << lat << " range " << v.range;
    }
}

TEST(PixelMapping, RandomPositionsAroundTheWindowAndFarAway) {
    std::mt19937 random(19);
    for (const ChartView& v : views()) {
        const PixelMapping map(v);
        const float width = v.lon_east - v.lon_west, height = v.lat_north - v.lat_south;
        std::uniform_real_distribution<float> lon(v.lon_west - 3 * width, v.lon_east + 3 * width);
        std::uniform_real_distribution<float> lat(v.lat_south - 3 * height, v.lat_north + 3 * height);
        std::uniform_real_distribution<float> anywhere(-1e7f, 1e7f);
        for (int i = 0; i < 200000; ++i) {
            const float a = lon(random), b = lat(random), c = anywhere(random);
            ASSERT_EQ(map.x(a), lon_to_x(v, a)) << a;
            ASSERT_EQ(map.y(b), lat_to_y(v, b)) << b;
            ASSERT_EQ(map.x(c), lon_to_x(v, c)) << c;
            ASSERT_EQ(map.y(c), lat_to_y(v, c)) << c;
        }
    }
}

TEST(PixelMapping, NumbersThatAreNone) {
    const ChartView v = test_support::region_view(8);
    const PixelMapping map(v);
    for (float f : {std::numeric_limits<float>::quiet_NaN(), INFINITY, -INFINITY, 3e38f, -3e38f, 1e-40f, -0.0f}) {
        EXPECT_EQ(map.x(f), lon_to_x(v, f)) << f;
        EXPECT_EQ(map.y(f), lat_to_y(v, f)) << f;
    }
}

} // namespace
