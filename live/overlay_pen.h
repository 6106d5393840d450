#pragma once
// Shapes drawn into an overlay plane, clipped to the chart window: lines,
// circles, the ship and target symbols. Positions come from the chart's projection.
#include <cstdint>
#include <initializer_list>

#include "chartview/chart_view.h"
#include "platform/overlay.h"

namespace ais {

struct ScreenPoint {
    int x = 0, y = 0;
};

ScreenPoint chart_point(const chartview::ChartView& chart, float lat, float lon);
// Where a vessel is after running distance_nm along course (degrees true).
ScreenPoint chart_point_ahead(const chartview::ChartView& chart, float lat, float lon, float course, float distance_nm);
bool inside_chart_window(ScreenPoint p, int margin);

struct OverlayPen {
    platform::OverlayPlane& plane;
    uint8_t colour;

    void line(ScreenPoint a, ScreenPoint b) const;
    void circle(ScreenPoint centre, int radius, bool filled) const;
    // A pointed hull along course: bow length * 2/3 ahead of the point.
    void ship(ScreenPoint at, float course, int length, int beam, bool filled) const;
    // An isosceles triangle pointing along course, size pixels long.
    void triangle(ScreenPoint at, float course, int size) const;
    void diamond(ScreenPoint at, int half) const;

private:
    void polygon(std::initializer_list<ScreenPoint> corners, bool filled) const;
    void dot(int x, int y) const;
};

} // namespace ais
