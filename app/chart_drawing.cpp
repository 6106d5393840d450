#include "app/chart_drawing.h"

#include "app/chart_grid.h"
#include "app/view/chart_view.h"

namespace {
constexpr int FRAME_COLOUR = 13;
} // namespace

void draw_chart() {
    setup_chart_view_second_half();
    draw_chart_frame(FRAME_COLOUR);
    draw_chart_grid(chart_view.range, chart_view.lat_south, chart_view.lat_north, chart_view.lon_west);
}
