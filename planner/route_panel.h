#pragma once
// The route in the left panel: the departure in rows 2-3, then a block per leg
// from row 5, with a page break when the panel is full.
#include "planner/planner_state.h"

namespace planner {
struct RoutePanel {
    int row = 0; // where the next leg is printed; 5 after each departure
};
} // namespace planner

void show_departure(planner::RoutePanel& panel, float lat, float lon);
// Prints the finished leg ending at the waypoint and adds it to the total.
void show_waypoint_leg(planner::RoutePanel& panel, PlannerState& state, float lat, float lon, float variation);
// Prints the last leg, the arrival and the total distance.
void show_arrival_leg(planner::RoutePanel& panel, PlannerState& state, float lat, float lon, float variation);
