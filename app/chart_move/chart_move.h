#pragma once
// Main menu item 5: a new chart centre picked with the mouse or the arrow keys
// and a new scale with the page keys, previewed as boxes on the current chart.
// ROLL UP (Page Down) widens the chart by 1.2, ROLL DOWN (Page Up) narrows it by 0.8.
#include "chartview/chart_view.h"
#include "platform/framebuffer.h"

enum class ChartMoveResult {
    accepted,  // the new centre and range are in the view, the screen is clear: redraw
    cancelled, // ESC: nothing changed
};
ChartMoveResult move_chart(chartview::ChartView& view);

// The extent of the chart that accepting with the cursor at (x, y) and this zoom
// would give, as a brown rectangle clipped to the chart window.
void draw_range_box(const chartview::ChartView& view, int x, int y, float zoom, float half_height);

// The preview boxes.
constexpr int RANGE_BOX_COLOUR = platform::palette::BROWN;
