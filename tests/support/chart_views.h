#pragma once
// Charts set up as the program sets them up, for tests and benchmarks.
#include "chartview/chart_view.h"
#include "chartview/region_table.h"

namespace test_support {

// The chart of region 1-8 as the region menu and the drawing set it up.
inline chartview::ChartView region_view(int region) {
    chartview::ChartView view;
    select_region(view, region);
    setup_chart_view_second_half(view);
    return view;
}

// Region 1-8's chart (its coast files) moved to a centre and scale in degrees,
// as a chart move there leaves it.
inline chartview::ChartView region_view_at(int region, float lat_center, float lon_center, float range_degrees) {
    chartview::ChartView view = region_view(region);
    view.lat_center = lat_center;
    view.lon_center = lon_center;
    view.range = range_degrees;
    setup_chart_view_second_half(view);
    return view;
}

// A chart about a centre in DDD.MM with a range in minutes, as a region choice
// with those values and the drawing set it up.
inline chartview::ChartView view_around(float lon_center, float lat_center, float range_minutes) {
    chartview::ChartView view;
    view.lon_center = lon_center;
    view.lat_center = lat_center;
    view.range = range_minutes;
    setup_chart_view_first_half(view);
    setup_chart_view_second_half(view);
    return view;
}

} // namespace test_support
