#include "chartview/grid_lines.h"

#include <cmath>

#include "navmath/angles.h"

namespace chartview {

float grid_step(float range) {
    // The limits are compared as floats, so that a range of 0.005 (as a float) gets 1' lines.
    if (range < 0.005f) return float(1.0L / 600);
    if (range < float(1.0L / 12)) return float(1.0L / 60);
    if (range < 1) return float(1.0L / 6);
    if (range < 10) return 1;
    return 10;
}

ChartGrid chart_grid(const ChartView& v) {
    ChartGrid grid;
    if (!(v.lat_per_pixel > 0) || !(v.lon_per_pixel > 0) || !std::isfinite(v.lat_per_pixel) ||
        !std::isfinite(v.lon_per_pixel))
        return grid;
    const float step = grid.step = grid_step(v.range);
    const float lat_south = v.lat_south, lat_north = v.lat_north, lon_west = v.lon_west;

    // Latitude lines, south to north; the line at or below the south edge (i = 0) is not one.
    const float first_lat = float((long double)step * std::floor(double((long double)lat_south / step)));
    const int64_t base_row =
        v.win_top + int64_t(std::floor(double(float(((long double)lat_north - first_lat) / v.lat_per_pixel))));
    for (int64_t i = 1;; ++i) {
        long double row_exact = (long double)base_row - (long double)i * step / v.lat_per_pixel;
        if (row_exact < v.win_top - 1) break; // well above the window: trunc would be below win_top too
        int64_t row = int64_t(row_exact);
        if (row < v.win_top) break;
        grid.latitudes.push_back({row, first_lat + (long double)i * step});
    }

    // Longitude lines, west to east; the line at or west of the west edge (i = 0) is not one.
    const float first_lon = float((long double)step * trunc_float(float((long double)lon_west / step)));
    const int64_t base_col =
        v.win_left + int64_t(std::floor(double(float(((long double)first_lon - lon_west) / v.lon_per_pixel))));
    for (int64_t i = 1;; ++i) {
        long double col_exact = (long double)base_col + (long double)i * step / v.lon_per_pixel;
        if (col_exact > v.win_right + 1) break;
        int64_t col = int64_t(col_exact);
        if (col > v.win_right) break;
        grid.longitudes.push_back({col, first_lon + (long double)i * step});
    }
    return grid;
}

} // namespace chartview
