#include "app/chart_move/chart_move.h"

#include "screen/graphics.h"

namespace {

// Toward zero, as an integer conversion rounds; a box so large that a corner
// leaves the int range lies wholly outside the window, so it is held at the
// pixel limit rather than overflowing.
int corner(long double c) {
    if (!(c > -PIXEL_LIMIT)) return -PIXEL_LIMIT;
    if (c > PIXEL_LIMIT) return PIXEL_LIMIT;
    return int(c);
}

} // namespace

void draw_range_box(const chartview::ChartView& view, int x, int y, float zoom, float half_height) {
    long double hw = (long double)view.aspect * zoom * half_height;
    long double hh = (long double)zoom * half_height;
    int left = corner(x - hw), right = corner(hw + x);
    int top = corner(y - hh), bottom = corner(hh + y);
    draw_chart_line(left, top, right, top, RANGE_BOX_COLOUR);
    draw_chart_line(right, top, right, bottom, RANGE_BOX_COLOUR);
    draw_chart_line(left, bottom, right, bottom, RANGE_BOX_COLOUR);
    draw_chart_line(left, top, left, bottom, RANGE_BOX_COLOUR);
}
