#pragma once
// The chart window on the screen, bounds inclusive. It never changes while the
// program runs; the chart drawing primitives clip to it.

constexpr int CHART_WIN_LEFT = 169;
constexpr int CHART_WIN_RIGHT = 633;
constexpr int CHART_WIN_TOP = 19;
constexpr int CHART_WIN_BOTTOM = 444;

// The chart's own area: the window and the frame one pixel outside it, which
// hold every pixel a chart drawing makes.
constexpr int CHART_AREA_LEFT = CHART_WIN_LEFT - 1;
constexpr int CHART_AREA_RIGHT = CHART_WIN_RIGHT + 1;
constexpr int CHART_AREA_TOP = CHART_WIN_TOP - 1;
constexpr int CHART_AREA_BOTTOM = CHART_WIN_BOTTOM + 1;
