#include "planner/rubber_band.h"

#include "platform/framebuffer.h"
#include "screen/graphics.h"
#include "screen/mouse.h"

void update_rubber_band(const PlannerState& state, int x, int y) {
    // The cursor is hidden while the chart changes so that it never leaves a trace.
    mouse_hide();
    if (state.band_end_x != 0) draw_chart_line(state.from_x, state.from_y, state.band_end_x, state.band_end_y, platform::palette::BLACK);
    draw_chart_line(state.from_x, state.from_y, x, y, BAND_COLOUR);
    mouse_show();
}
