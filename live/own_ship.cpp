/*
 * Keeps the boat's latest fix, reckons it onward for other calculations and draws it on the chart.
 * own_ship_of_fix builds a fresh OwnShip from a receiver's fields, so no course or speed carries
 * over from an earlier fix. own_motion and draw_own_ship share one test of age, yet the drawing
 * stays at the fix itself while own_motion moves on from it.
 */
#include "live/own_ship.h"

#include "gps/nmea_number.h"
#include "live/chart_points.h"
#include "navmath/coordinate_text.h"
#include "navmath/decimal_text.h"
#include "platform/framebuffer.h"
#include "screen/graphics.h"
#include "screen/marks.h"

namespace ais {
namespace {

constexpr uint8_t OWN_SHIP_COLOUR = platform::palette::YELLOW;
constexpr uint8_t STALE_COLOUR = platform::palette::LIGHT_GREY;
constexpr int SHIP_LENGTH_PX = 16;
constexpr int SHIP_BEAM_PX = 9;
constexpr int NO_COURSE_RADIUS_PX = 5;

} // namespace

OwnShip own_ship_of_fix(float lat, float lon, const RmcFields& fields, int64_t now_ms) {
    OwnShip own;
    own.has_fix = true;
    own.lat = lat;
    own.lon = lon;
    own.exact_lat = nmea_signed_degrees(fields.lat_text, fields.lat_hemisphere);
    own.exact_lon = nmea_signed_degrees(fields.lon_text, fields.lon_hemisphere);
    own.fix_ms = now_ms;
    if (is_nmea_number(fields.course_text)) {
        own.course = float(read_decimal(fields.course_text));
        // A course of 360 or more is still stored, so has_course must be tested before course is
        // used.
        own.has_course = own.course < 360;
    }
    if (is_nmea_number(fields.speed_text)) {
        own.speed = float(read_decimal(fields.speed_text));
        own.has_speed = true;
    }
    return own;
}

// A fix exactly 10000 ms old is still current; at 10001 ms it is stale.
bool own_ship_is_stale(const OwnShip& own, int64_t now_ms) { return now_ms - own.fix_ms > OWN_SHIP_STALE_MS; }

Motion own_motion(const OwnShip& own, int64_t now_ms) {
    // Both values are needed for reckoning; with one missing, speed and course go in as zero.
    // Motion takes speed before course.
    bool moving = own.has_course && own.has_speed;
    Motion at_fix{own.lat, own.lon, moving ? own.speed : 0.0f, moving ? own.course : 0.0f};
    return own_ship_is_stale(own, now_ms) ? at_fix : reckoned(at_fix, now_ms - own.fix_ms);
}

void draw_own_ship(platform::OverlayPlane& plane, const chartview::ChartView& chart, const OwnShip& own,
                   int64_t now_ms) {
    if (!own.has_fix) return;
    bool stale = own_ship_is_stale(own, now_ms);
    uint8_t colour = stale ? STALE_COLOUR : OWN_SHIP_COLOUR;
    MarkFill fill = stale ? MarkFill::outline : MarkFill::solid;
    ScreenPoint at = chart_point(chart, own.lat, own.lon);
    if (!own.has_course) {
        draw_round_mark(plane, at, NO_COURSE_RADIUS_PX, colour, fill);
        return;
    }
    draw_course_triangle(plane, at, own.course, SHIP_LENGTH_PX, SHIP_BEAM_PX, colour, fill);
    // A course alone still gives the pointed symbol, without a vector. At 12 knots the vector is
    // 12 * 0.1 = 1.2 miles long.
    if (!own.has_speed) return;
    ScreenPoint ahead = chart_point_ahead(chart, own.lat, own.lon, own.course, own.speed * VECTOR_HOURS);
    draw_chart_line(plane, at.x, at.y, ahead.x, ahead.y, colour);
}

} // namespace ais
