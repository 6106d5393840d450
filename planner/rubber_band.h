#pragma once
// The line from the open leg's start to the pointer. Drawing replaces pixels, so
// the old line is removed by drawing it in black, which also blanks the chart
// detail it crossed.
#include "planner/planner_state.h"

// Moves the band to end at pixel (x, y); the caller then records that end.
void update_rubber_band(const PlannerState& state, int x, int y);
