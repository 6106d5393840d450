#pragma once
// Main menu item 4: a route laid out with the mouse on the drawn chart. A left
// click sets the departure, each right click a waypoint, a second left click the
// arrival; while no route is open a right click searches the lights there. ESC
// ends the screen; the legs stay in the chart until it is redrawn.
#include "chartview/region_table.h"
#include "planner/route_keys.h"
#include "planner/route_panel.h"

// With the run's routes the route laid out is kept there, each leg is checked
// for land and dangers as it is finished (planner/route_safety.h), and the route
// keys (planner/route_keys.h) work; without them (--classic) none of that, and
// every other key is ignored.
void run_voyage_planner(const chartview::ChartView& chart, planner::RoutePanel& panel, const LightFileNames& light_files,
                        float variation, planner::PlannerRoutes* routes = nullptr);
