#pragma once
// One complete chart drawing from ChartView: frame, grid, coast, lights, then the
// danger circles and line files of the additional chart folder.

void draw_chart();
