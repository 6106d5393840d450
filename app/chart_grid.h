#pragma once
// The frame one pixel outside the chart window and the graticule inside it.

void draw_chart_frame(int colour);
void draw_chart_grid(float range, float lat_south, float lat_north, float lon_west);

// Grid spacing in degrees for a chart range (half its north-south extent).
float grid_step(float range);
