#pragma once
// The region's lights, marked on the chart at every drawing.
#include "chartview/chart_view.h"
#include "platform/framebuffer.h"

constexpr int LIGHT_COLOUR = platform::palette::YELLOW;

// Marks every light of "LIGHT\" + name that lies in the chart window with a
// circle of radius 1. Returns KEY_ESC when the user pressed ESC during the
// drawing, else 0. A file that cannot be opened ends the program.
int draw_light_file(const chartview::ChartView& view, const char* name);
