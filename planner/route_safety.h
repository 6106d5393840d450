#pragma once
// Route safety: the legs of a route that cross the region's coastline (its coast
// file, as the chart draws it) or pass through a danger circle of the last chart
// drawing are drawn red over the chart in the safety layer and named in a list at
// the window's top right, under the longitudes' labels: "Leg 2 crosses land",
// "Leg 3 passes danger ROCKS". It warns and never stops a route from being saved
// or followed: the check is only as good as the chart's coast.
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "chartfiles/additional_files.h"
#include "chartfiles/coast_cache.h"
#include "chartview/chart_view.h"
#include "route/route.h"
#include "screen/marks.h"

namespace planner {

// What a route is checked against: the parsed coast files and the danger circles.
struct ChartHazards {
    chartfiles::CoastCache& coast_cache;
    const chartfiles::DangerTable& dangers;
};

struct LegWarning {
    size_t leg;       // 1: the leg from the departure
    std::string text; // code page 932
};

// In leg order: a leg's land first, then each circle it passes in the table's
// order. Circles are measured as the recording measures them on this chart.
std::vector<LegWarning> route_warnings(const chartview::ChartView& chart, const ChartHazards& hazards,
                                       const Route& route);

// Replaces the safety layer's warnings with those of the route. at: the pixel of
// each of its points where its legs are drawn (the clicks that laid it out);
// without them, where the chart maps the points.
void show_route_safety(const chartview::ChartView& chart, const ChartHazards& hazards, const Route& route,
                       std::span<const ScreenPoint> at = {});

void clear_route_safety();

} // namespace planner
