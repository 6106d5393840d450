#pragma once
// The program's outer loop: title and region menu, chart drawing, main menu.
#include "chartview/chart_view.h"

// Degrees, east positive; -6.0 at start, replaced by the receiver's value.
extern float magnetic_variation;

[[noreturn]] void run_program();
