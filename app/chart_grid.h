#pragma once
// The frame one pixel outside the chart window and the graticule inside it.
#include "chartview/chart_view.h"

void draw_chart_frame(const chartview::ChartView& view, int colour);
void draw_chart_grid(const chartview::ChartView& view);
