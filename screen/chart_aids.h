#pragma once
// The aids over every chart drawing that depend on the chart alone: the grid's
// labels and the scale bar, in the chart aids layer. Whatever draws the chart
// (the main menu's drawing, a redraw at another centre or scale) draws them after it.
#include "chartview/chart_view.h"

// Replaces the layer's aids with those of the view.
void draw_chart_aids(const chartview::ChartView& view);

// No chart shows (the title screen).
void clear_chart_aids();
