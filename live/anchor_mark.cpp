/*
 * Draws the anchor watch over the chart from its stored position, radius, distance and bearing.
 * The circle is sized by projecting a second point one radius north, so it follows the chart's
 * scale, and the readout is then fitted beside it.
 */
#include "live/anchor_mark.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "live/chart_points.h"
#include "navmath/course.h"
#include "platform/console.h"
#include "platform/framebuffer.h"
#include "screen/graphics.h"
#include "screen/label_space.h"

namespace ais {
namespace {

constexpr int ANCHOR_MARK_RADIUS_PX = 2;
constexpr int READOUT_GAP_PX = 4; // between the circle and its readout
constexpr float MAX_SHOWN_M = 99999;
constexpr const char* DEGREE = "\xDF"; // the screens' degree sign

} // namespace

std::string anchor_readout_text(const AnchorWatch& anchor) {
    char text[32];
    const float metres = std::min(anchor.distance_m, MAX_SHOWN_M);
    // Under half a metre the distance would round to 0 and a bearing would tell nothing, so dashes
    // stand in for it.
    if (metres < 0.5f) return std::string("0m ---") + DEGREE;
    // The remainder is taken after rounding: 359.7 rounds to 360 and shows as 000.
    std::snprintf(text, sizeof text, "%.0fm %03ld%s", double(metres), std::lround(anchor.bearing_deg) % 360, DEGREE);
    return text;
}

void draw_anchor(platform::OverlayPlane& plane, const chartview::ChartView& chart, const AnchorWatch& anchor,
                 ScreenPoint ship, uint8_t colour) {
    ScreenPoint centre = chart_point(chart, anchor.lat, anchor.lon);
    // A minute of latitude is taken as a nautical mile, so metres / 1852 / 60 gives degrees: 50 m
    // is about 0.00045. Pixel rows grow downwards, hence centre minus north for the radius.
    ScreenPoint north =
        chart_point(chart, float(anchor.lat + anchor.radius_m / METRES_PER_NAUTICAL_MILE / 60), anchor.lon);
    const int radius = std::max(centre.y - north.y, MIN_ANCHOR_CIRCLE_PX);
    draw_circle(plane, centre.x, centre.y, radius, colour);
    draw_round_mark(plane, centre, ANCHOR_MARK_RADIUS_PX, colour, MarkFill::solid);

    const std::string text = anchor_readout_text(anchor);
    // Each byte takes one cell, the degree sign included, so the byte count gives the width.
    const int width = int(text.size()) * platform::CELL_WIDTH, top = centre.y - platform::CELL_HEIGHT / 2;
    const int right = centre.x + radius + READOUT_GAP_PX, left = centre.x - radius - READOUT_GAP_PX - width;
    LabelSpace space({chart.win_left, chart.win_top, chart.win_right + 1, chart.win_bottom + 1});
    space.take_texts_of(platform::overlay(platform::OverlayLayer::chart_aids));
    space.take_texts_of(platform::overlay(platform::OverlayLayer::route));
    const bool ship_east = ship.x > centre.x;
    // The side away from the ship is tried first; a ship straight above or below counts as not
    // east, so the right side is first. If neither side has room, the readout is left out.
    if (!space.put_text(plane, ship_east ? left : right, top, text, colour, platform::palette::BLACK))
        space.put_text(plane, ship_east ? right : left, top, text, colour, platform::palette::BLACK);
}

} // namespace ais
