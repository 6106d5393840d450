#pragma once
// The route in the left panel: the departure in rows 2-3, then a block per leg
// from row 5, with a page break when the panel is full.
#include "planner/planner_state.h"

// The panel row at which the next leg is printed; 5 after each departure.
extern int panel_row;

void show_departure(float lat, float lon);
// Prints the finished leg ending at the waypoint and adds it to the total.
void show_waypoint_leg(PlannerState& state, float lat, float lon, float variation);
// Prints the last leg, the arrival and the total distance.
void show_arrival_leg(PlannerState& state, float lat, float lon, float variation);
