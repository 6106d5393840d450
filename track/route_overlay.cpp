/*
 * Draws the route from the bottom up: the other legs, the active leg with its arrival circle, the
 * waypoint marks, and last the names where room is left. Nothing is erased here, so a caller
 * clears the layer, or its chart part, before drawing again. The names share one LabelSpace, so
 * the order of placing decides which of them get room.
 */
#include "track/route_overlay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/console.h"
#include "platform/overlay.h"
#include "platform/text_encoding.h"
#include "route/autopilot_sentences.h"
#include "screen/graphics.h"
#include "screen/label_space.h"
#include "screen/marks.h"

namespace {
// Apart from the white track, the yellow planned legs and the cyan additions;
// the legs not sailed now are darker than the active one.
constexpr int LEG_COLOUR = platform::palette::LIGHT_RED;
constexpr int ROUTE_COLOUR = platform::palette::RED;
constexpr uint8_t NAME_COLOUR = platform::palette::LIGHT_RED, NAME_BACKGROUND = platform::palette::BLACK;
constexpr int MIN_CIRCLE_RADIUS = 2; // pixels: the waypoint stays visible on a small-scale chart
constexpr int WAYPOINT_RADIUS = 3;
constexpr int NAME_OFFSET = WAYPOINT_RADIUS + 1 + LabelSpace::GAP; // from the waypoint to its name's near edge
constexpr size_t NAME_CELLS = 12;
constexpr float NM_PER_DEGREE = 60;

// To the right of the mark, else to its left.
void put_name(platform::OverlayPlane& plane, LabelSpace& space, ScreenPoint at, const std::string& name) {
    // Centred on the waypoint's height. The width counts one cell per byte, which holds for CP932,
    // where a two-byte character is two cells wide.
    const int top = at.y - platform::CELL_HEIGHT / 2, width = int(name.size()) * platform::CELL_WIDTH;
    // The left try starts a whole name's width further out, so that the name ends short of the
    // mark. If that fails too, no third place is tried.
    if (!space.put_text(plane, at.x + NAME_OFFSET, top, name, NAME_COLOUR, NAME_BACKGROUND))
        space.put_text(plane, at.x - NAME_OFFSET - width, top, name, NAME_COLOUR, NAME_BACKGROUND);
}

} // namespace

std::string waypoint_label(const Route& route, size_t index) {
    const std::string& name = route.points[index].name;
    if (name.empty()) return waypoint_id(route, index);
    std::string text = platform::utf8_to_cp932(name);
    // The limit is in cells while substr counts bytes; a cut at a fixed byte could split a
    // two-byte character.
    return text.substr(0, platform::cp932_bytes_within(text, NAME_CELLS));
}

void draw_followed_route(const chartview::ChartView& chart, const Route& route, int leg, float arrival_radius_nm) {
    platform::OverlayPlane& plane = platform::overlay(platform::OverlayLayer::route);
    std::vector<ScreenPoint> at;
    for (const Waypoint& w : route.points) at.push_back({lon_to_x(chart, w.lon), lat_to_y(chart, w.lat)});
    // leg is the index of the waypoint ahead, from 1 to the last index; 0 would make from wrap
    // round to a huge index.
    const size_t from = size_t(leg - 1), to = size_t(leg);
    // Leaves out the active leg, which is drawn afterwards so that it lies on top where legs
    // cross.
    for (size_t i = 1; i < at.size(); ++i)
        if (i != to) draw_chart_line(plane, at[i - 1].x, at[i - 1].y, at[i].x, at[i].y, ROUTE_COLOUR);
    draw_chart_line(plane, at[from].x, at[from].y, at[to].x, at[to].y, LEG_COLOUR);
    // A nautical mile is a minute of latitude: 0.1 nm at 0.0001 degrees a pixel gives 16.7, cut to
    // 16 pixels below.
    float pixels = arrival_radius_nm / NM_PER_DEGREE / chart.lat_per_pixel;
    // Bounded before the cast, as converting an infinite or too large float to int is undefined. A
    // scale of zero thus ends at the minimum radius.
    int radius = std::isfinite(pixels) ? int(std::min(pixels, float(platform::SCREEN_HEIGHT))) : 0;
    draw_circle(plane, at[to].x, at[to].y, std::max(radius, MIN_CIRCLE_RADIUS), LEG_COLOUR);

    for (size_t i = 0; i < at.size(); ++i)
        draw_round_mark(plane, at[i], WAYPOINT_RADIUS, i == from || i == to ? LEG_COLOUR : ROUTE_COLOUR,
                        MarkFill::outline);
    // The window's right and bottom pixels are inside it, while the space's bounds lie one past
    // them.
    LabelSpace space({chart.win_left, chart.win_top, chart.win_right + 1, chart.win_bottom + 1});
    space.take_texts_of(platform::overlay(platform::OverlayLayer::chart_aids));
    for (ScreenPoint p : at) // no name covers a waypoint
        space.take({p.x - WAYPOINT_RADIUS, p.y - WAYPOINT_RADIUS, p.x + WAYPOINT_RADIUS + 1, p.y + WAYPOINT_RADIUS + 1});
    // Placed before the other names, so that the waypoint being steered for has first call on the
    // free room.
    put_name(plane, space, at[to], waypoint_label(route, to));
    for (size_t i = 0; i < at.size(); ++i)
        if (i != to) put_name(plane, space, at[i], waypoint_label(route, i));
}
