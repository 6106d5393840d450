/*
 * Replays a stored route through the planner's own steps: the departure first, then for each pair
 * of neighbouring points a chart line, the leg's course and distance, and its panel block.
 */
#include "planner/route_replay.h"

#include "planner/course_readout.h"
#include "screen/graphics.h"
#include "screen/mouse.h"

void show_route_as_laid_out(const chartview::ChartView& chart, planner::RoutePanel& panel, const Route& route,
                            float variation) {
    const std::vector<Waypoint>& points = route.points;
    // A fresh state, so the total starts at 0 and the caller's planner state is not touched.
    PlannerState state;
    // Comes before the legs because it clears the panel and sets the row where the first block
    // goes.
    show_departure(panel, points[0].lat, points[0].lon);
    for (size_t i = 1; i < points.size(); ++i) {
        const Waypoint& from = points[i - 1];
        const Waypoint& to = points[i];
        state.from_lat = from.lat;
        state.from_lon = from.lon;
        mouse_hide(); // as the rubber band does: the cursor leaves no trace
        draw_chart_line(lon_to_x(chart, from.lon), lat_to_y(chart, from.lat), lon_to_x(chart, to.lon),
                        lat_to_y(chart, to.lat), BAND_COLOUR);
        mouse_show();
        // Must precede the panel call, which prints the course and distance held in the state.
        book_leg_to(state, to.lat, to.lon);
        if (i + 1 < points.size()) show_waypoint_leg(panel, state, to.lat, to.lon, variation);
        else show_arrival_leg(panel, state, to.lat, to.lon, variation);
    }
}
