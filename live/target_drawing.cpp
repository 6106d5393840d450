#include "live/target_drawing.h"

#include "live/own_ship.h"
#include "live/overlay_pen.h"
#include "platform/framebuffer.h"

namespace ais {
namespace {

constexpr uint8_t TARGET_COLOUR = platform::palette::LIGHT_GREEN;
constexpr uint8_t DANGER_COLOUR = platform::palette::LIGHT_RED;
constexpr uint8_t AID_COLOUR = platform::palette::LIGHT_MAGENTA;
constexpr int TRIANGLE_PX = 12;
constexpr int DIAMOND_HALF_PX = 4;
// A symbol this far outside the window may still reach into it.
constexpr int SYMBOL_MARGIN_PX = 12;

} // namespace

void draw_targets(platform::OverlayPlane& plane, const chartview::ChartView& chart,
                  const std::vector<TargetApproach>& approaches) {
    for (const TargetApproach& a : approaches) {
        const AisTarget& t = *a.target;
        ScreenPoint at = chart_point(chart, t.lat, t.lon);
        bool moving = t.has_course && t.has_speed && t.speed > 0;
        if (!inside_chart_window(at, SYMBOL_MARGIN_PX) && !moving) continue;
        if (t.ais_class == AisClass::aid) {
            OverlayPen{plane, AID_COLOUR}.diamond(at, DIAMOND_HALF_PX);
            continue;
        }
        OverlayPen pen{plane, a.close ? DANGER_COLOUR : TARGET_COLOUR};
        // Without a course over ground the bow shows the heading, or north.
        float course = t.has_course ? t.course : t.has_heading ? float(t.heading) : 0.0f;
        if (inside_chart_window(at, SYMBOL_MARGIN_PX)) pen.triangle(at, course, TRIANGLE_PX);
        if (moving) pen.line(at, chart_point_ahead(chart, t.lat, t.lon, t.course, t.speed * VECTOR_HOURS));
    }
}

} // namespace ais
