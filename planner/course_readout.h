#pragma once
// The open leg's magnetic course, reciprocal course and distance to the pointer,
// on the status line from column 47.
#include "planner/planner_state.h"

// Computes the leg from its start to (lat, lon), keeps it in the state and prints it.
void show_course_to_cursor(PlannerState& state, float lat, float lon, float variation);
