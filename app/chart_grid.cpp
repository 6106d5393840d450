#include "app/chart_grid.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "navmath/angles.h"
#include "platform/framebuffer.h"
#include "screen/graphics.h"

namespace {
constexpr int GRID_COLOUR = platform::palette::BLUE;
constexpr int EQUATOR_COLOUR = platform::palette::CYAN;
constexpr int ANTIMERIDIAN_COLOUR = platform::palette::BROWN;
constexpr int SOLID = 0;

int64_t floor_to_int(long double v) { return int64_t(std::floor(double(v))); }
} // namespace

void draw_chart_frame(const chartview::ChartView& v, int colour) {
    draw_pattern_line(v.win_left - 1, v.win_top - 1, v.win_right + 1, v.win_top - 1, colour, SOLID);
    draw_pattern_line(v.win_left - 1, v.win_bottom + 1, v.win_right + 1, v.win_bottom + 1, colour, SOLID);
    draw_pattern_line(v.win_left - 1, v.win_top - 1, v.win_left - 1, v.win_bottom + 1, colour, SOLID);
    draw_pattern_line(v.win_right + 1, v.win_top - 1, v.win_right + 1, v.win_bottom + 1, colour, SOLID);
}

float grid_step(float range) {
    // The limits are compared as floats, so that a range of 0.005 (as a float) gets 1' lines.
    if (range < 0.005f) return float(1.0L / 600);
    if (range < float(1.0L / 12)) return float(1.0L / 60);
    if (range < 1) return float(1.0L / 6);
    if (range < 10) return 1;
    return 10;
}

void draw_chart_grid(const chartview::ChartView& v) {
    const float range = v.range, lat_south = v.lat_south, lat_north = v.lat_north, lon_west = v.lon_west;
    // A degenerate chart (a scale that is zero or not a number) has no grid to draw.
    if (!(v.lat_per_pixel > 0) || !(v.lon_per_pixel > 0) || !std::isfinite(v.lat_per_pixel) ||
        !std::isfinite(v.lon_per_pixel))
        return;
    const float step = grid_step(range);

    // Latitude lines, south to north; the line at or below the south edge is not drawn.
    const int64_t equator_row = v.win_top + floor_to_int(((long double)lat_north - 0) / v.lat_per_pixel);
    const float first_lat = float((long double)step * std::floor(double((long double)lat_south / step)));
    const int64_t base_row =
        v.win_top + int64_t(std::floor(double(float(((long double)lat_north - first_lat) / v.lat_per_pixel))));
    for (int64_t i = 1;; ++i) {
        long double row_exact = (long double)base_row - (long double)i * step / v.lat_per_pixel;
        if (row_exact < v.win_top - 1) break; // well above the window: trunc would be below win_top too
        int64_t row = int64_t(row_exact);
        if (row < v.win_top) break;
        if (row >= platform::SCREEN_HEIGHT) continue; // below the screen: nothing to draw
        int colour = std::llabs(row - equator_row) < 3 ? EQUATOR_COLOUR : GRID_COLOUR;
        draw_pattern_line(v.win_left, int(row), v.win_right, int(row), colour, SOLID);
    }

    // Longitude lines, west to east; the line at or west of the west edge is not drawn.
    const int64_t meridian_col = v.win_left + floor_to_int((180.0L - lon_west) / v.lon_per_pixel);
    const float first_lon = float((long double)step * trunc_float(float((long double)lon_west / step)));
    const int64_t base_col =
        v.win_left + int64_t(std::floor(double(float(((long double)first_lon - lon_west) / v.lon_per_pixel))));
    for (int64_t i = 1;; ++i) {
        long double col_exact = (long double)base_col + (long double)i * step / v.lon_per_pixel;
        if (col_exact > v.win_right + 1) break;
        int64_t col = int64_t(col_exact);
        if (col > v.win_right) break;
        if (col < 0) continue; // left of the screen: nothing to draw
        int colour = std::llabs(col - meridian_col) < 3 ? ANTIMERIDIAN_COLOUR : GRID_COLOUR;
        draw_pattern_line(int(col), v.win_top, int(col), v.win_bottom, colour, SOLID);
    }
}
