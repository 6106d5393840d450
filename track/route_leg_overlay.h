#pragma once
// The active leg over the chart, in the route overlay layer: its line from the
// last waypoint to the next and the arrival circle round the next.
#include "chartview/chart_view.h"
#include "route/route.h"

void draw_active_leg(const chartview::ChartView& chart, const Route& route, int leg, float arrival_radius_nm);
