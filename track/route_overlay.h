#pragma once
// The followed route over the chart, in the route overlay layer: every leg, the
// active one (from the last waypoint to the next) brighter with a circle of the
// arrival radius round its waypoint, and each waypoint's mark with its name
// beside it where there is room (clear of the chart aids' texts and of the other
// names, the next waypoint's placed first).
#include <string>

#include "chartview/chart_view.h"
#include "route/route.h"

void draw_followed_route(const chartview::ChartView& chart, const Route& route, int leg, float arrival_radius_nm);

// The name beside a waypoint, in code page 932: its own (up to 12 cells), or
// its number as the readout and the autopilot name it when it has none.
std::string waypoint_label(const Route& route, size_t index);
