#pragma once
// The eight built-in chart regions, chosen with the keys 1 to 8.
#include "chartview/chart_view.h"

struct ChartRegion {
    const char* menu_line; // printed as it stands, code page 932
    char coast_file[14];
    char light_file[14];
    float lon_center; // packed DDD.MM
    float lat_center; // packed DD.MM
    float range;      // half the north-south extent, minutes of latitude
};

constexpr int REGION_COUNT = 8;
extern const ChartRegion REGION_TABLE[REGION_COUNT];

// What a region key does: the region's centre and range into the view, and the
// first half of the chart set-up (window, aspect, degrees). region is 1-8.
void select_region(chartview::ChartView& view, int region);

// The light-file names, indexed by region - 1 (the voyage planner's light search takes them whole).
using LightFileNames = char[REGION_COUNT][14];
extern const LightFileNames REGION_LIGHT_FILES;
