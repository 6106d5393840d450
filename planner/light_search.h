#pragma once
// The lights near a clicked point: the region's light file is read from the
// start, every light inside the square of half side tolerance is listed in the
// left panel (five to a page) and marked on the chart with a light magenta disc.
#include "chartview/region_table.h"

// Palette index of the discs over the lights found (light magenta).
constexpr int HIGHLIGHT_COLOUR = 13;

// lon as the pointer gives it, 0 to 360 east; the file's west longitudes are
// negative. A light file that cannot be opened ends the program.
void search_lights(const LightFileNames& light_files, float lat, float lon, float tolerance);
