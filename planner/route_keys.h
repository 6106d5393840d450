#pragma once
// The planner's keys for kept routes, used only between routes (none open):
//   S  saves the route laid out or loaded last in ROUTE, under a name asked as
//      the recorder asks for a log's name;
//   L  lists ROUTE's files (arrow keys and Enter) and shows the chosen route as
//      if laid out again;
//   A  makes that route the one the recording screen follows.
// What they say stands in panel rows 26-28, which the route's blocks never reach.
// The route loaded and the route made active are checked for land and dangers
// (planner/route_safety.h).
#include "chartview/chart_view.h"
#include "planner/route_panel.h"
#include "planner/route_safety.h"
#include "route/route_session.h"

namespace planner {

// The run's routes and what their legs are checked against.
struct PlannerRoutes {
    route::RouteSession& session;
    ChartHazards hazards;
};

} // namespace planner

// True when the key was one of them.
bool take_route_key(int key, const chartview::ChartView& chart, planner::RoutePanel& panel,
                    planner::PlannerRoutes& routes, float variation);

// While a route is open the keys only say that it must be finished first.
bool refuse_route_key(int key);
