#include "app/chart_drawing.h"

#include "app/chart_grid.h"
#include "chartview/chart_view.h"
#include "chartview/region_table.h"
#include "chartfiles/additional_files.h"
#include "chartfiles/coast_file.h"
#include "chartfiles/light_file.h"
#include "platform/framebuffer.h"
#include "screen/text_screen.h"

namespace {
constexpr int FRAME_COLOUR = platform::palette::LIGHT_MAGENTA;
} // namespace

void draw_chart() {
    setup_chart_view_second_half();
    draw_chart_frame(FRAME_COLOUR);
    draw_chart_grid(chart_view.range, chart_view.lat_south, chart_view.lat_north, chart_view.lon_west);
    // ESC during the coast or the lights leaves the additional files and the danger
    // table as the last complete drawing had them.
    const ChartRegion& region = REGION_TABLE[chart_view.region - 1];
    if (draw_coast_file("COAST\\", region.coast_file) == KEY_ESC) return;
    if (draw_light_file(region.light_file) == KEY_ESC) return;
    draw_additional_chart_files();
}
