#pragma once
// The chart window on the screen, bounds inclusive. It never changes while the
// program runs; the chart drawing primitives clip to it.

constexpr int CHART_WIN_LEFT = 169;
constexpr int CHART_WIN_RIGHT = 633;
constexpr int CHART_WIN_TOP = 19;
constexpr int CHART_WIN_BOTTOM = 444;
