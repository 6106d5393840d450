#include "live/chart_points.h"

#include <cmath>

#include "chartview/chart_window.h"
#include "navmath/angles.h"
#include "navmath/course.h"

namespace ais {

ScreenPoint chart_point(const chartview::ChartView& chart, float lat, float lon) {
    return {lon_to_x(chart, lon), lat_to_y(chart, lat)};
}

ScreenPoint chart_point_ahead(const chartview::ChartView& chart, float lat, float lon, float course,
                              float distance_nm) {
    double c = course * DEG_TO_RAD;
    double dlat = distance_nm * std::cos(c) / 60;
    double dlon = distance_nm * std::sin(c) / (60 * cos_latitude(lat));
    return chart_point(chart, float(lat + dlat), float(lon + dlon));
}

bool reaches_chart_window(ScreenPoint p, int margin) {
    return p.x >= CHART_WIN_LEFT - margin && p.x <= CHART_WIN_RIGHT + margin && p.y >= CHART_WIN_TOP - margin &&
           p.y <= CHART_WIN_BOTTOM + margin;
}

} // namespace ais
