#pragma once
// The working state of one run of the voyage planner. The route itself is kept
// nowhere else: it is the lines in the chart and the text in the left panel.
#include "platform/framebuffer.h"

struct PlannerState {
    bool route_open = false; // a departure is set and no arrival yet
    float from_lat = 0, from_lon = 0; // start of the current leg
    int from_x = 0, from_y = 0;
    // Where the rubber band ends; band_end_x 0 means none is drawn (the pointer
    // is confined to the chart window, so column 0 never occurs).
    int band_end_x = 0, band_end_y = 0;
    float leg_course = 0;   // true course of the current leg as last computed
    float leg_distance = 0; // its distance, nautical miles
    float total_distance = 0;
};

// The rubber band and the finished legs.
constexpr int BAND_COLOUR = platform::palette::YELLOW;
