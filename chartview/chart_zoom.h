#pragma once
// The chart move's scale steps, shared by every screen that rescales the chart,
// so that each new chart is one that a chart move could have chosen: ROLL UP
// (Page Down) shows 1.2 times as much of the chart, ROLL DOWN (Page Up) 0.8
// times; a move multiplies its zoom (1 at the start) by a factor at each step.

namespace chartview {

// Double constants, widened.
constexpr double ROLL_UP_FACTOR = 1.2;
constexpr double ROLL_DOWN_FACTOR = 0.8;

// The zoom after one more step.
inline float rolled_zoom(float zoom, double factor) { return float(factor * (long double)zoom); }

// The range (degrees) that accepting a zoom gives a chart of this range.
inline float zoomed_range(float range, float zoom) { return float((long double)zoom * range); }

} // namespace chartview
