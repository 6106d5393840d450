#include "planner/voyage_planner.h"

#include <vector>

#include "chartview/chart_view.h"
#include "planner/course_readout.h"
#include "planner/light_search.h"
#include "planner/route_keys.h"
#include "planner/route_panel.h"
#include "planner/route_safety.h"
#include "planner/rubber_band.h"
#include "platform/idle.h"
#include "platform/text_encoding.h"
#include "screen/coordinate_print.h"
#include "screen/marks.h"
#include "screen/mouse.h"
#include "screen/text_screen.h"

namespace {

// How long a pass in which nothing happened rests; any input ends the rest early.
constexpr int IDLE_MS = 200;

void show_heading() {
    clear_top_line();
    set_text_cursor(1, 22);
    put_text(sjis("*** 左ｸﾘｯｸ:航程線始終　      右ｸﾘｯｸ:航程線途中 ／灯台 ***\n"));
}

void place_pointer(const chartview::ChartView& v) {
    mouse_reset();
    mouse_show();
    mouse_set_window(v.win_left, v.win_right, v.win_top, v.win_bottom);
    mouse_set_position(v.win_left, v.win_top);
}

void show_pointer_position(float lat, float lon) {
    set_text_cursor(29, 22);
    print_latitude(lat);
    print_longitude(lon);
}

void start_route(planner::RoutePanel& panel, PlannerState& state, float lat, float lon, int x, int y) {
    state.route_open = true;
    state.total_distance = 0;
    state.leg_distance = 0;
    state.leg_course = 0;
    state.from_lat = lat;
    state.from_lon = lon;
    state.from_x = x;
    state.from_y = y;
    show_departure(panel, lat, lon);
}

void add_waypoint(planner::RoutePanel& panel, PlannerState& state, float lat, float lon, int x, int y,
                  float variation) {
    state.from_lat = lat;
    state.from_lon = lon;
    state.from_x = x;
    state.from_y = y;
    // The next band update then removes nothing of the finished leg.
    state.band_end_x = x;
    state.band_end_y = y;
    show_waypoint_leg(panel, state, lat, lon, variation);
}

// The last band stays drawn as the final leg.
void finish_route(planner::RoutePanel& panel, PlannerState& state, float lat, float lon, float variation) {
    show_arrival_leg(panel, state, lat, lon, variation);
    state.route_open = false;
    state.band_end_x = 0;
    state.band_end_y = 0;
}

// The arrival ends the route: it is the one the route keys save and follow.
void keep_laid_out_route(planner::PlannerRoutes* routes, const Route& laid_out) {
    if (routes) routes->session.planned = laid_out;
}

// The legs finished so far, checked again as each one is added, and marked
// where they are drawn.
void check_laid_out_legs(const chartview::ChartView& chart, const planner::PlannerRoutes* routes,
                         const Route& laid_out, const std::vector<ScreenPoint>& clicked) {
    if (routes) planner::show_route_safety(chart, routes->hazards, laid_out, clicked);
}

void clear_warnings(const planner::PlannerRoutes* routes) {
    if (routes) planner::clear_route_safety();
}

} // namespace

void run_voyage_planner(const chartview::ChartView& chart, planner::RoutePanel& panel, const LightFileNames& light_files,
                        float variation, planner::PlannerRoutes* routes) {
    show_heading();
    clear_warnings(routes);
    place_pointer(chart);
    PlannerState state;
    Route laid_out; // the clicked points of the route being laid out
    std::vector<ScreenPoint> clicked; // and their pixels
    int previous_x = 0, previous_y = 0;
    int left = 0, right = 0, click_latch = 0;
    // The readout only needs printing again when the pointer moved or something
    // else wrote to the screen; an unchanged screen lets the display rest.
    bool screen_touched = true;
    for (;;) {
        int x, y;
        mouse_read(x, y, left, right, click_latch);
        bool moved = x != previous_x || y != previous_y;
        previous_x = x;
        previous_y = y;
        float lon = x_to_lon(chart, x);
        float lat = y_to_lat(chart, y);
        if (moved || screen_touched) show_pointer_position(lat, lon);
        screen_touched = false;

        bool click = click_latch == 0 && (left == 1 || right == 1);
        if (click) {
            if (left == 1 && !state.route_open) {
                start_route(panel, state, lat, lon, x, y);
                laid_out.points = {{"", lat, lon}};
                clicked = {{x, y}};
                clear_warnings(routes);
            } else if (left == 1) {
                finish_route(panel, state, lat, lon, variation);
                laid_out.points.push_back({"", lat, lon});
                clicked.push_back({x, y});
                keep_laid_out_route(routes, laid_out);
                check_laid_out_legs(chart, routes, laid_out, clicked);
            } else if (state.route_open) {
                add_waypoint(panel, state, lat, lon, x, y, variation);
                laid_out.points.push_back({"", lat, lon});
                clicked.push_back({x, y});
                check_laid_out_legs(chart, routes, laid_out, clicked);
            } else {
                search_lights(chart, light_files, lat, lon, chart.pick_tolerance);
            }
            click_latch = 1;
            screen_touched = true;
        } else if (moved && state.route_open) {
            update_rubber_band(state, x, y);
            show_course_to_cursor(state, lat, lon, variation);
            state.band_end_x = x;
            state.band_end_y = y;
        }

        int key = poll_key();
        if (key == KEY_ESC) break;
        if (routes && key != 0) {
            bool taken = state.route_open ? refuse_route_key(key)
                                          : take_route_key(key, chart, panel, *routes, variation);
            screen_touched = screen_touched || taken;
        }
        if (!moved && !screen_touched && key == 0) platform::idle_wait(IDLE_MS);
    }
    mouse_hide();
    clear_top_line();
    clear_bottom_line();
    clear_left_panel();
    clear_warnings(routes);
}
