#pragma once
// The open leg's magnetic course, reciprocal course and distance to the pointer,
// on the status line from column 47.
#include "navmath/mid_latitude_sailing.h"
#include "planner/planner_state.h"

// Computes the leg from its start to (lat, lon) and keeps it in the state.
LegCourse book_leg_to(PlannerState& state, float lat, float lon);

// The same, and prints it.
void show_course_to_cursor(PlannerState& state, float lat, float lon, float variation);
