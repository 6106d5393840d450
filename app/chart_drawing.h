#pragma once
// One complete chart drawing from ChartView: frame, grid, coast, lights, then the
// danger circles and line files of the additional chart folder; then, unless
// --classic, the chart aids over it. The route safety warnings of the chart
// before go with it.
#include "app/nav_session.h"

// Completes the view's set-up first and refills the session's danger table.
void draw_chart(NavSession& session);
