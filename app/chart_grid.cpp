/*
 * Draws the chart's border and its grid as solid lines. The grid positions come from
 * chartview::chart_grid; the pixel positions of the equator and the 180 degree meridian are worked
 * out here only to choose a line's colour.
 */
#include "app/chart_grid.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "chartview/grid_lines.h"
#include "platform/framebuffer.h"
#include "screen/graphics.h"

namespace {
constexpr int GRID_COLOUR = platform::palette::BLUE;
constexpr int EQUATOR_COLOUR = platform::palette::CYAN;
constexpr int ANTIMERIDIAN_COLOUR = platform::palette::BROWN;
constexpr int SOLID = 0;

// Rounds down rather than toward zero: -0.5 gives -1, so a position just outside the window does
// not land on its first pixel.
int64_t floor_to_int(long double v) { return int64_t(std::floor(double(v))); }
} // namespace

void draw_chart_frame(const chartview::ChartView& v, int colour) {
    draw_pattern_line(v.win_left - 1, v.win_top - 1, v.win_right + 1, v.win_top - 1, colour, SOLID);
    draw_pattern_line(v.win_left - 1, v.win_bottom + 1, v.win_right + 1, v.win_bottom + 1, colour, SOLID);
    draw_pattern_line(v.win_left - 1, v.win_top - 1, v.win_left - 1, v.win_bottom + 1, colour, SOLID);
    draw_pattern_line(v.win_right + 1, v.win_top - 1, v.win_right + 1, v.win_bottom + 1, colour, SOLID);
}

void draw_chart_grid(const chartview::ChartView& v) {
    const chartview::ChartGrid grid = chartview::chart_grid(v);
    if (grid.step == 0) return; // a degenerate chart: no grid, and no equator or meridian to find
    // Rows count southward from the top edge: with lat_north 10 and 0.05 degrees per pixel the
    // equator lies 200 rows below win_top.
    const int64_t equator_row = v.win_top + floor_to_int(((long double)v.lat_north - 0) / v.lat_per_pixel);
    for (const chartview::GridLine& line : grid.latitudes) {
        if (line.pixel >= platform::SCREEN_HEIGHT) continue; // below the screen: nothing to draw
        // A difference of up to 2 pixels still counts as the equator, so rounding does not lose
        // the colour.
        int colour = std::llabs(line.pixel - equator_row) < 3 ? EQUATOR_COLOUR : GRID_COLOUR;
        draw_pattern_line(v.win_left, int(line.pixel), v.win_right, int(line.pixel), colour, SOLID);
    }
    // With lon_west 190 this falls left of the window.
    const int64_t meridian_col = v.win_left + floor_to_int((180.0L - v.lon_west) / v.lon_per_pixel);
    for (const chartview::GridLine& line : grid.longitudes) {
        if (line.pixel < 0) continue; // left of the screen: nothing to draw
        int colour = std::llabs(line.pixel - meridian_col) < 3 ? ANTIMERIDIAN_COLOUR : GRID_COLOUR;
        draw_pattern_line(int(line.pixel), v.win_top, int(line.pixel), v.win_bottom, colour, SOLID);
    }
}
