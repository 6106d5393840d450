// The baseline for chart_drawing_bench: the same drawing done plainly, every
// segment mapped and stepped pixel by pixel over its whole length, every pixel
// clipped on its own. These definitions take the place of the program's own
// primitives and chart pen at link time.
#include "chart_drawing_scenario.h"
#include "chartfiles/chart_segment.h"
#include "tests/graphics/reference_graphics.h"

const int16_t LINE_PATTERNS[7] = {700, 10, 8, 5, 2, 1, 0};

void put_pixel(int x, int y, int colour) {
    if (x < 0 || x >= platform::SCREEN_WIDTH || y < 0 || y >= platform::SCREEN_HEIGHT) return;
    reference::plot(x, y, colour);
}
void draw_circle(int cx, int cy, int radius, int colour) { reference::draw_circle(cx, cy, radius, colour); }
void draw_chart_line(int x1, int y1, int x2, int y2, int colour) { reference::draw_chart_line(x1, y1, x2, y2, colour); }
void draw_pattern_line(int x1, int y1, int x2, int y2, int colour, int pattern) {
    reference::draw_pattern_line(x1, y1, x2, y2, colour, pattern);
}

ChartPoint chart_point(const chartview::ChartView& view, float lat, float lon) {
    return {lat, lon, lon_to_x(view, lon), lat_to_y(view, lat)};
}
void draw_chart_segment(const chartview::ChartView&, const ChartPoint& from, const ChartPoint& to, int colour) {
    reference::draw_chart_line(from.x, from.y, to.x, to.y, colour);
}
ChartPen::ChartPen(const chartview::ChartView& view, int colour) : view_(view), map_(view), colour_(colour) {}
void ChartPen::draw_to(float lat, float lon) {
    ChartPoint here = chart_point(view_, lat, lon);
    if (down_) draw_chart_segment(view_, last_, here, colour_);
    last_ = here;
    down_ = true;
}

CHART_DRAWING_BENCHMARKS("full_chart_drawing_baseline");

BENCHMARK_MAIN();
