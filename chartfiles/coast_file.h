#pragma once
// Coast files and the additional line files of the same format: polylines of
// "latitude,longitude" lines in packed degrees and minutes; a latitude above
// 89 degrees ends the current polyline.
#include "chartfiles/coast_cache.h"
#include "chartview/chart_view.h"
#include "platform/framebuffer.h"

constexpr int COAST_COLOUR = platform::palette::LIGHT_CYAN;

// Draws directory + name (directory "COAST\" or "ADDIT\"), parsed by the cache.
// Returns KEY_ESC when the user pressed ESC during the drawing, else 0. A file
// that cannot be opened ends the program.
int draw_coast_file(const chartview::ChartView& view, chartfiles::CoastCache& cache, const char* directory,
                    const char* name);
