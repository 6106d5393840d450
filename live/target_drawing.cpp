/*
 * Turns each target's reckoned position into a screen point and draws an aid's diamond or a
 * vessel's triangle there, then a line ahead if the vessel moves. Position, danger and loss come
 * from the approach; course, heading and speed come from the target it points to, which must be
 * there.
 */
#include "live/target_drawing.h"

#include "live/own_ship.h"
#include "live/chart_points.h"
#include "platform/framebuffer.h"
#include "screen/graphics.h"
#include "screen/marks.h"

namespace ais {
namespace {

constexpr uint8_t TARGET_COLOUR = platform::palette::LIGHT_GREEN;
constexpr uint8_t DANGER_COLOUR = platform::palette::LIGHT_RED;
constexpr uint8_t AID_COLOUR = platform::palette::LIGHT_MAGENTA;
constexpr int TRIANGLE_LENGTH_PX = 12;
constexpr int TRIANGLE_WIDTH_PX = 8;
constexpr int DIAMOND_HALF_PX = 4;
// A symbol this far outside the window may still reach into it.
constexpr int SYMBOL_MARGIN_PX = 12;

} // namespace

void draw_targets(platform::OverlayPlane& plane, const chartview::ChartView& chart,
                  const std::vector<TargetApproach>& approaches) {
    for (const TargetApproach& a : approaches) {
        const AisTarget& t = *a.target;
        ScreenPoint at = chart_point(chart, a.lat, a.lon);
        // A course is required as well as a speed, so the line ahead never uses an unset t.course.
        bool moving = t.has_course && t.has_speed && t.speed > 0;
        bool near = reaches_chart_window(at, SYMBOL_MARGIN_PX);
        // A moving target outside the window stays in, because its vector may still reach into the
        // window.
        if (!near && !moving) continue;
        if (t.ais_class == AisClass::aid) {
            draw_diamond(plane, at, DIAMOND_HALF_PX, AID_COLOUR, MarkFill::outline);
            continue;
        }
        int colour = a.close ? DANGER_COLOUR : TARGET_COLOUR;
        // Without a course over ground the tip shows the heading, or north.
        float course = t.has_course ? t.course : t.has_heading ? float(t.heading) : 0.0f;
        MarkFill fill = a.lost ? MarkFill::outline : MarkFill::solid;
        if (near) draw_course_triangle(plane, at, course, TRIANGLE_LENGTH_PX, TRIANGLE_WIDTH_PX, colour, fill);
        if (!moving) continue;
        // Knots times hours give nautical miles: at 12 knots the 6-minute vector is 1.2 miles
        // long.
        ScreenPoint ahead = chart_point_ahead(chart, a.lat, a.lon, t.course, t.speed * VECTOR_HOURS);
        draw_chart_line(plane, at.x, at.y, ahead.x, ahead.y, colour);
    }
}

} // namespace ais
