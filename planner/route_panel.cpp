#include "planner/route_panel.h"

#include "navmath/angles.h"
#include "platform/text_encoding.h"
#include "screen/coordinate_print.h"
#include "screen/text_screen.h"

namespace {

// A waypoint block takes three rows, the arrival block four: past these rows the
// block would run off the panel's last page row.
constexpr int LAST_WAYPOINT_ROW = 23;
constexpr int LAST_ARRIVAL_ROW = 22;

// Blanks rows 4-24 and starts a new page under a separator; the departure stays.
void page_break(planner::RoutePanel& panel) {
    set_text_cursor(4, 1);
    for (int i = 0; i < 21; ++i) put_text("                    \n");
    set_text_cursor(4, 1);
    put_text("-------------------\n");
    panel.row = 5;
}

// The leg's magnetic course and distance, then the end point on the next row.
void print_leg(const planner::RoutePanel& panel, const PlannerState& state, float lat, float lon, float variation) {
    set_text_cursor(panel.row, 1);
    print_text(sjis("MCO %3.0fﾟ DST%6.1fM\n"),
               double(normalize_360(float((long double)state.leg_course - variation))),
               double(state.leg_distance));
    print_latitude_coarse(lat);
    print_longitude_coarse(lon);
}

} // namespace

void show_departure(planner::RoutePanel& panel, float lat, float lon) {
    clear_left_panel();
    clear_bottom_line();
    set_text_cursor(2, 1);
    put_text("DEPARTURE \n");
    print_latitude_coarse(lat);
    print_longitude_coarse(lon);
    panel.row = 5;
}

void show_waypoint_leg(planner::RoutePanel& panel, PlannerState& state, float lat, float lon, float variation) {
    if (panel.row > LAST_WAYPOINT_ROW) page_break(panel);
    print_leg(panel, state, lat, lon, variation);
    panel.row += 3;
    state.total_distance = float((long double)state.total_distance + state.leg_distance);
    state.leg_course = 0;
    state.leg_distance = 0;
}

void show_arrival_leg(planner::RoutePanel& panel, PlannerState& state, float lat, float lon, float variation) {
    if (panel.row > LAST_ARRIVAL_ROW) page_break(panel);
    print_leg(panel, state, lat, lon, variation);
    put_text("\nARRAIVAL\n");
    state.total_distance = float((long double)state.total_distance + state.leg_distance);
    print_text("Total Dist %7.1fM", double(state.total_distance));
}
