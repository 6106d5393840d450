#include "track/route_leg_overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/overlay.h"
#include "screen/graphics.h"

namespace {
// Apart from the white track, the yellow planned legs and the cyan additions.
constexpr int LEG_COLOUR = platform::palette::LIGHT_RED;
constexpr int MIN_CIRCLE_RADIUS = 2; // pixels: the waypoint stays visible on a small-scale chart
constexpr float NM_PER_DEGREE = 60;
} // namespace

void draw_active_leg(const chartview::ChartView& chart, const Route& route, int leg, float arrival_radius_nm) {
    platform::OverlayPlane& plane = platform::overlay(platform::OverlayLayer::route);
    const Waypoint& from = route.points[size_t(leg - 1)];
    const Waypoint& to = route.points[size_t(leg)];
    int to_x = lon_to_x(chart, to.lon), to_y = lat_to_y(chart, to.lat);
    draw_chart_line(plane, lon_to_x(chart, from.lon), lat_to_y(chart, from.lat), to_x, to_y, LEG_COLOUR);
    float pixels = arrival_radius_nm / NM_PER_DEGREE / chart.lat_per_pixel;
    int radius = std::isfinite(pixels) ? int(std::min(pixels, float(platform::SCREEN_HEIGHT))) : 0;
    draw_circle(plane, to_x, to_y, std::max(radius, MIN_CIRCLE_RADIUS), LEG_COLOUR);
}
