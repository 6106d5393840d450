#pragma once
// A kept route shown as if it had just been laid out with the mouse: its legs
// drawn into the chart and listed in the panel with the planner's courses and
// distances, from the departure to the arrival.
#include "chartview/chart_view.h"
#include "planner/route_panel.h"
#include "route/route.h"

// The route has at least two points.
void show_route_as_laid_out(const chartview::ChartView& chart, planner::RoutePanel& panel, const Route& route,
                            float variation);
