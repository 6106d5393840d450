#include "app/chart_drawing.h"

#include "app/chart_grid.h"
#include "chartview/region_table.h"
#include "chartfiles/additional_files.h"
#include "chartfiles/coast_file.h"
#include "chartfiles/light_file.h"
#include "planner/route_safety.h"
#include "platform/framebuffer.h"
#include "screen/chart_aids.h"
#include "screen/text_screen.h"

namespace {

constexpr int FRAME_COLOUR = platform::palette::LIGHT_MAGENTA;

void draw_described_chart(NavSession& session) {
    chartview::ChartView& view = session.chart;
    setup_chart_view_second_half(view);
    draw_chart_frame(view, FRAME_COLOUR);
    draw_chart_grid(view);
    // ESC during the coast or the lights leaves the additional files and the danger
    // table as the last complete drawing had them.
    const ChartRegion& region = REGION_TABLE[view.region - 1];
    if (draw_coast_file(view, session.coast_cache, "COAST\\", region.coast_file) == KEY_ESC) return;
    if (draw_light_file(view, region.light_file) == KEY_ESC) return;
    draw_additional_chart_files(view, session.coast_cache, session.dangers);
}

} // namespace

void draw_chart(NavSession& session) {
    // The warnings mark legs drawn into the chart that this drawing clears away.
    planner::clear_route_safety();
    draw_described_chart(session);
    // After an ESC too: the frame and the grid are drawn, and the labels name them.
    if (!session.classic) draw_chart_aids(session.chart);
}
