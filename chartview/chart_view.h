#pragma once
// The one record of the chart window and its projection: a plain latitude-longitude
// grid, widened east-west by 1 / cos of the centre latitude.
#include <cstdint>

// Pixel coordinates are 32-bit; a point beyond +-PIXEL_LIMIT is held there, which
// only ever happens far outside the window at very small ranges.
constexpr int PIXEL_LIMIT = 1 << 30;

namespace chartview {

struct ChartView {
    int16_t region = 0; // 1-8; 0 before the first choice
    int16_t win_left = 169, win_right = 633, win_top = 19, win_bottom = 444;
    float aspect = 0;
    float lat_center = 0, lon_center = 0; // packed DDD.MM before the first half, degrees after
    float range = 0;                      // minutes before the first half, degrees after
    float lat_south = 0, lat_north = 0, lon_west = 0, lon_east = 0;
    float lon_per_pixel = 0, lat_per_pixel = 0;
    float pick_tolerance = 0;
};

// After a region choice: window, aspect, centre from DDD.MM, range from minutes.
void setup_chart_view_first_half(ChartView& view);
// Before every drawing: bounds and scales from the centre and range in degrees.
void setup_chart_view_second_half(ChartView& view);

int lon_to_x(const ChartView& view, float lon);
int lat_to_y(const ChartView& view, float lat);
float x_to_lon(const ChartView& view, int x);
float y_to_lat(const ChartView& view, int y);

} // namespace chartview
