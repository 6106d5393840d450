/*
 * Keeps a chart placed around a moving ship and draws the notice and off-chart arrow on one
 * overlay layer. Fixes, keys and the wheel don't draw: they leave a wanted place, where a later
 * wish replaces an earlier one, and mark the layer as changed. The poll then carries both out, the
 * chart before the layer, because the arrow depends on where the ship falls on the new chart.
 */
#include "live/chart_follow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "live/alarm_lines.h"
#include "navmath/angles.h"
#include "navmath/course.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/overlay.h"
#include "screen/graphics.h"
#include "screen/mouse.h"
#include "screen/text_screen.h"
#include "track/record_track.h"

namespace live {
namespace {

constexpr int64_t NOTICE_MS = 2000;
constexpr uint8_t ARROW_COLOUR = platform::palette::YELLOW; // the own ship's
constexpr int ARROW_INSET = 3;      // pixels from the window's edge to the arrow's tip
constexpr int ARROW_LENGTH = 24;
constexpr int ARROW_HEAD = 10;
constexpr int LABEL_GAP = 4;       // pixels between the arrow's tail and its label
constexpr const char* DEGREE = "\xDF";

platform::OverlayPlane& follow_plane() { return platform::overlay(platform::OverlayLayer::chart_follow); }

bool is_f(int key) { return key == 'F' || key == 'f'; }

// Degrees clockwise from the top of the screen, from the window's middle to p.
double screen_direction(ScreenPoint middle, ScreenPoint p) {
    // The arguments are x first and y turned upwards, which gives compass-like angles: a point to
    // the right is 90, one straight below 180, one to the left -90.
    return std::atan2(double(p.x - middle.x), double(middle.y - p.y)) * RAD_TO_DEG;
}

// Where the line from the middle to p meets the window, a little inside it.
ScreenPoint edge_towards(const chartview::ChartView& chart, ScreenPoint middle, ScreenPoint p) {
    long double dx = p.x - middle.x, dy = p.y - middle.y;
    // t is the share of the way from the middle to p, and the nearer edge wins. With the middle at
    // x 300, the inset edge at 597 and p at 900 on the same row, t is 297/600 and the tip lands at
    // 597. Starting from 1 leaves a point within the inset edges where it is, and a zero dx or dy
    // is skipped to avoid dividing by it.
    long double t = 1;
    if (dx != 0) {
        int edge = dx > 0 ? chart.win_right - ARROW_INSET : chart.win_left + ARROW_INSET;
        t = std::min(t, (edge - middle.x) / dx);
    }
    if (dy != 0) {
        int edge = dy > 0 ? chart.win_bottom - ARROW_INSET : chart.win_top + ARROW_INSET;
        t = std::min(t, (edge - middle.y) / dy);
    }
    return {middle.x + int(std::lround(double(dx * t))), middle.y + int(std::lround(double(dy * t)))};
}

} // namespace

void ChartFollow::begin() {
    int x = 0, y = 0;
    mouse_read_wheel(x, y); // a turn made before the recording is not for it
    layer_changed_ = true;
}

void ChartFollow::end() { follow_plane().clear(); }

ScreenPoint ChartFollow::ship_pixel() const { return {lon_to_x(chart_, ship_lon_), lat_to_y(chart_, ship_lat_)}; }

void ChartFollow::follow_if_due() {
    if (!following_ || !has_ship_) return;
    // An empty result means the ship needs no new centre, and any place already wanted stays. The
    // zoom of 1 keeps the scale.
    if (std::optional<ScreenPoint> centre = follow_centre(chart_, ship_pixel())) ask_for({*centre, 1});
}

void ChartFollow::take_fix(float lat, float lon, const RmcFields& /*fields*/) {
    has_ship_ = true;
    ship_lat_ = lat;
    ship_lon_ = lon;
    // Runs after the new position is stored, since the ship's pixel is worked out from it.
    follow_if_due();
    if (!following_) layer_changed_ = true; // the arrow
}

void ChartFollow::set_following(bool on) {
    // A repeated switch to the same state stops here, so holding an arrow key neither restarts the
    // notice nor redraws the layer.
    if (on == following_) return;
    following_ = on;
    notice_until_ms_ = platform::clock_now_ms() + NOTICE_MS;
    layer_changed_ = true;
    // Switching on may ask for a recentred chart at once instead of waiting for a fix; switching
    // off falls straight through.
    follow_if_due();
}

bool ChartFollow::take_key(int key) {
    using namespace platform::key_code;
    // Until the first fix there is no ship to zoom about, so the window's middle serves.
    const ScreenPoint about = has_ship_ ? ship_pixel() : window_middle(chart_);
    switch (key) {
    case EXTENDED_KEY + PAGE_UP: ask_for({about, zoom_of_steps(1)}); break;   // ROLL DOWN
    case EXTENDED_KEY + PAGE_DOWN: ask_for({about, zoom_of_steps(-1)}); break; // ROLL UP
    case EXTENDED_KEY + UP: ask_for({half_window_moved(chart_, 0, -1), 1}); break;
    case EXTENDED_KEY + DOWN: ask_for({half_window_moved(chart_, 0, 1), 1}); break;
    case EXTENDED_KEY + LEFT: ask_for({half_window_moved(chart_, -1, 0), 1}); break;
    case EXTENDED_KEY + RIGHT: ask_for({half_window_moved(chart_, 1, 0), 1}); break;
    case CTRL_F: wanted_ = ChartPlace{chart_.lat_center, chart_.lon_center, chart_.range}; break;
    default:
        // Other keys are refused with false and change nothing. F returns here because it has set
        // the following itself and must not reach the switch-off below.
        if (!is_f(key)) return false;
        set_following(!following_);
        return true;
    }
    // Only the arrows get past this test. Following goes off after the move was asked for, and the
    // wish survives, as nothing replaces it once following is off.
    if (key != EXTENDED_KEY + PAGE_UP && key != EXTENDED_KEY + PAGE_DOWN && key != CTRL_F) set_following(false);
    return true;
}

void ChartFollow::chart_redrawn() {
    // The redrawn chart needs the recorded track put on it again, and the ship's pixel may have
    // changed, so the arrow is renewed too.
    track_.plot(chart_, marker_, RECORDED_TRACK_COLOUR);
    layer_changed_ = true;
}

bool ChartFollow::poll() {
    bool busy = false;
    int x = 0, y = 0;
    // Read at each poll, so turns made with the pointer outside the window are used up and dropped
    // rather than acting later.
    const int notches = mouse_read_wheel(x, y);
    const bool by_wheel = notches != 0 && inside_window(chart_, {x, y});
    if (by_wheel) {
        float zoom = zoom_of_steps(notches);
        ask_for({zoom_centre(chart_, {x, y}, zoom), zoom});
    }
    if (wanted_) {
        ChartPlace place = *wanted_;
        // Emptied before the redraw, so that a place asked for while it runs is kept for the next
        // poll.
        wanted_.reset();
        redraw_.redraw_chart(place);
        // A zoom away from the ship must not be undone at the next fix.
        if (by_wheel && has_ship_ && follow_centre(chart_, ship_pixel())) set_following(false);
        busy = true;
    }
    // Zero means no notice, so the expiry is handled once and the layer redrawn a single time to
    // remove the words.
    if (notice_until_ms_ && platform::clock_now_ms() >= notice_until_ms_) {
        notice_until_ms_ = 0;
        layer_changed_ = true;
    }
    if (layer_changed_) draw_layer();
    return busy;
}

void ChartFollow::draw_layer() {
    layer_changed_ = false;
    platform::OverlayPlane& plane = follow_plane();
    plane.clear();
    if (notice_until_ms_) ais::show_header_notice(plane, following_ ? "FOLLOW ON" : "FOLLOW OFF");
    // The notice above is drawn in either state; the arrow is only for a known ship outside the
    // window with following off.
    if (following_ || !has_ship_) return;
    const ScreenPoint ship = ship_pixel();
    if (inside_window(chart_, ship)) return;
    const ScreenPoint middle = window_middle(chart_);
    const double direction = screen_direction(middle, ship);
    const ScreenPoint tip = edge_towards(chart_, middle, ship);
    // Adding 180 turns the direction back towards the middle, so the tail lies 24 pixels inside
    // the tip.
    const ScreenPoint tail = point_along(tip, direction + 180, ARROW_LENGTH);
    draw_chart_line(plane, tail.x, tail.y, tip.x, tip.y, ARROW_COLOUR);
    draw_course_triangle(plane, point_along(tip, direction + 180, ARROW_HEAD / 2), direction, ARROW_HEAD,
                         ARROW_HEAD, ARROW_COLOUR, MarkFill::solid);
    char label[40];
    float bearing = course_between(chart_.lat_center, chart_.lon_center, ship_lat_, ship_lon_);
    float distance = distance_between(chart_.lat_center, chart_.lon_center, ship_lat_, ship_lon_);
    int length = std::snprintf(label, sizeof label, "%03.0f%s %.1fM", double(bearing), DEGREE,
                               double(std::min(distance, 9999.9f)));
    const int width = length * platform::CELL_WIDTH; // the degree sign too is one byte, one cell
    // Behind the arrow's tail, the label's box just clear of it.
    const double rad = direction * DEG_TO_RAD;
    // Half the label box's reach along the arrow: half its width for a level arrow, half its
    // height for an upright one, a mix between. Adding it to the arrow's length and the gap keeps
    // the box clear of the tail at any angle.
    const double half_extent = std::fabs(std::sin(rad)) * width / 2 + std::fabs(std::cos(rad)) * platform::CELL_HEIGHT / 2;
    const ScreenPoint at = point_along(tip, direction + 180, ARROW_LENGTH + LABEL_GAP + half_extent);
    // Holds the whole label inside the window. The right limit is the last start at which the
    // label's final pixel is still on win_right, and the clamp needs a window at least as wide as
    // the label.
    int left = std::clamp(at.x - width / 2, int(chart_.win_left), chart_.win_right + 1 - width);
    int top = std::clamp(at.y - platform::CELL_HEIGHT / 2, int(chart_.win_top),
                         chart_.win_bottom + 1 - platform::CELL_HEIGHT);
    plane.put_text(left, top, label, ARROW_COLOUR, platform::palette::BLACK);
}

} // namespace live
