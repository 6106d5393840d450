#pragma once
// Where the live navigation's marks stand on the screen: positions through the
// chart's projection, and where a vessel will be after a run along its course.
#include "chartview/chart_view.h"
#include "screen/marks.h"

namespace ais {

ScreenPoint chart_point(const chartview::ChartView& chart, float lat, float lon);
// Where a vessel is after running distance_nm along course (degrees true).
ScreenPoint chart_point_ahead(const chartview::ChartView& chart, float lat, float lon, float course, float distance_nm);
// Whether a mark of the given size standing there may reach into the chart window.
bool reaches_chart_window(ScreenPoint p, int margin);

} // namespace ais
