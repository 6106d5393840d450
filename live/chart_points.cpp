/*
 * Turns positions into screen pixels through the chart's own projection and tests pixels against
 * the fixed chart window.
 */
#include "live/chart_points.h"

#include "chartview/chart_window.h"
#include "navmath/course.h"

namespace ais {

ScreenPoint chart_point(const chartview::ChartView& chart, float lat, float lon) {
    return {lon_to_x(chart, lon), lat_to_y(chart, lat)};
}

ScreenPoint chart_point_ahead(const chartview::ChartView& chart, float lat, float lon, float course,
                              float distance_nm) {
    Position end = position_ahead(lat, lon, course, distance_nm);
    return chart_point(chart, end.lat, end.lon);
}

// Both edges count as inside: with a margin of 5 a mark 5 pixels left of CHART_WIN_LEFT passes,
// one 6 pixels out does not.
bool reaches_chart_window(ScreenPoint p, int margin) {
    return p.x >= CHART_WIN_LEFT - margin && p.x <= CHART_WIN_RIGHT + margin && p.y >= CHART_WIN_TOP - margin &&
           p.y <= CHART_WIN_BOTTOM + margin;
}

} // namespace ais
