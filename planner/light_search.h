#pragma once
// The lights near a clicked point: the region's light file is read from the
// start, every light inside the square of half side tolerance is listed in the
// left panel (five to a page) and marked on the chart with a light magenta disc.
#include "chartview/region_table.h"
#include "platform/framebuffer.h"

// The discs over the lights found.
constexpr int HIGHLIGHT_COLOUR = platform::palette::LIGHT_MAGENTA;

// lon as the pointer gives it, 0 to 360 east; the file's west longitudes are
// negative. A light file that cannot be opened ends the program.
// The region is the chart's; the discs go where the chart maps the lights.
void search_lights(const chartview::ChartView& chart, const LightFileNames& light_files, float lat, float lon,
                   float tolerance);
