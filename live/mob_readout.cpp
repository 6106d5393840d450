/*
 * Draws the MOB mark, its readout and the status prompts into an overlay plane of their own.
 * MobLayer::update decides whether a redraw is due, asks boat_position for the boat and has the
 * whole layer cleared and drawn again. The texts are made apart from the drawing by
 * mob_readout_texts, which needs no plane.
 */
#include "live/mob_readout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "chartview/chart_window.h"
#include "live/alarm_lines.h"
#include "live/chart_points.h"
#include "navmath/angles.h"
#include "navmath/mid_latitude_sailing.h"
#include "platform/overlay.h"
#include "screen/graphics.h"
#include "screen/marks.h"

namespace live {
namespace {

constexpr int FIGURE_SCALE = 2;   // each glyph pixel a 2 x 2 square: 16 x 32 a character
constexpr int FIGURE_COLUMNS = 10;
constexpr int READOUT_WIDTH = FIGURE_COLUMNS * platform::CELL_WIDTH * FIGURE_SCALE;
// In whole cells, clear of the window's right edge.
constexpr int READOUT_LEFT = (CHART_WIN_RIGHT - READOUT_WIDTH) / platform::CELL_WIDTH * platform::CELL_WIDTH;
constexpr int READOUT_TOP = CHART_WIN_TOP + 5;
constexpr int MARK_RADIUS_PX = 4;
constexpr int RING_RADIUS_PX = 8;
constexpr float SAME_PLACE_NM = 0.005f; // the distance shows 0.00
constexpr int64_t MAX_SHOWN_S = 99 * 3600 + 59 * 60 + 59;

platform::OverlayPlane& mob_plane() { return platform::overlay(platform::OverlayLayer::mob); }

// Pads or cuts to an exact number of columns, so a shorter text still fills its full width.
std::string fitted(std::string text, size_t columns) {
    text.resize(columns, ' ');
    return text;
}

// Decimals drop as the distance grows, keeping the text at 10 columns: 0.45 gives "DST  0.45M",
// 12.34 gives "DST  12.3M" and 150 gives "DST   150M". The limits 9.995 and 99.95 lie where
// rounding would reach 10.00 and 100.0.
std::string distance_text(float nm) {
    const char* format = nm < 9.995f ? "DST %5.2fM" : nm < 99.95f ? "DST %5.1fM" : "DST %5.0fM";
    char text[24];
    std::snprintf(text, sizeof text, format, double(std::min(nm, 99999.0f)));
    return text;
}

// Clamped to between 0 and 99:59:59, so a clock set back shows zero and the text stays within 10
// columns. For example, 3725000 ms is 3725 s and reads "+1:02:05", right-aligned.
std::string since_text(int64_t ms) {
    long long s = std::clamp<int64_t>(ms / 1000, 0, MAX_SHOWN_S);
    char since[24], text[24];
    std::snprintf(since, sizeof since, "+%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    std::snprintf(text, sizeof text, "%10s", since);
    return text;
}

} // namespace

std::array<std::string, 4> mob_readout_texts(const MobMark& mark, const track::RecordClock& clock,
                                             std::optional<BoatPosition> boat, float variation, int64_t now_ms) {
    // These stand when there is no boat position. The escape \xDF ends before the M, which is no
    // hexadecimal digit.
    std::string bearing = "BRG  ---\xDFM", distance = "DST  -.--M";
    if (boat) {
        LegCourse to_mark = mid_latitude_sailing(boat->lat, boat->lon, mark.lat, mark.lon);
        distance = distance_text(to_mark.distance);
        if (to_mark.distance >= SAME_PLACE_NM) {
            char text[24];
            // Subtracting the variation can go below zero, hence the normalizing: course 10 with
            // variation 15 gives -5, shown as 355.
            float magnetic = normalize_360(float((long double)to_mark.course - variation));
            std::snprintf(text, sizeof text, "BRG  %03.0f\xDFM", double(magnetic));
            bearing = text;
        }
    }
    return {" MOB " + track::record_clock_text(clock, mark.utc_seconds), fitted(bearing, FIGURE_COLUMNS),
            fitted(distance, FIGURE_COLUMNS), since_text(now_ms - mark.marked_ms)};
}

namespace {

// The mark and the readout while one stands, the question or a notice while
// there is one; nothing else.
void draw_mob_layer(const MobParts& p, std::optional<BoatPosition> boat, int64_t now_ms) {
    platform::OverlayPlane& plane = mob_plane();
    plane.clear();
    const ManOverboard& mob = p.mob;
    if (mob.mark) {
        ScreenPoint at = ais::chart_point(p.chart, mob.mark->lat, mob.mark->lon);
        draw_round_mark(plane, at, MARK_RADIUS_PX, platform::palette::LIGHT_RED, MarkFill::solid);
        draw_circle(plane, at.x, at.y, RING_RADIUS_PX, platform::palette::WHITE);
        std::array<std::string, 4> lines = mob_readout_texts(*mob.mark, p.clock, boat, p.magnetic_variation, now_ms);
        // This line is in single-size characters, so it takes 20 columns to match the width of the
        // 10 double-size ones below.
        plane.put_text(READOUT_LEFT, READOUT_TOP, fitted(lines[0], FIGURE_COLUMNS * FIGURE_SCALE),
                       platform::palette::WHITE, platform::palette::RED);
        // With 16-pixel cells the figures start 16, 48 and 80 pixels below the top: one plain row,
        // then two rows for each scaled line.
        for (size_t i = 1; i < lines.size(); ++i)
            plane.put_scaled_text(READOUT_LEFT,
                                  READOUT_TOP + platform::CELL_HEIGHT * (1 + FIGURE_SCALE * int(i - 1)), lines[i],
                                  FIGURE_SCALE, platform::palette::WHITE, platform::palette::BLACK);
    }
    if (mob.asking_to_cancel) ais::show_status_prompt(plane, ais::status_notice_text("Cancel MOB? Y/N"));
    else if (now_ms < mob.notice_until_ms) ais::show_status_prompt(plane, ais::status_notice_text(mob.notice));
}

} // namespace

void MobLayer::update(const MobParts& p, int64_t now_ms) {
    ManOverboard& mob = p.mob;
    // An expired notice forces one more drawing, which wipes it even when no mark keeps the layer
    // ticking.
    if (mob.notice_until_ms && now_ms >= mob.notice_until_ms) {
        mob.notice_until_ms = 0;
        changed_ = true;
    }
    bool ticking = mob.mark || mob.notice_until_ms;
    // Without a reported change, a mark or notice is redrawn when the clock enters another second,
    // however often this is called.
    if (!changed_ && (!ticking || now_ms / 1000 == drawn_second_)) return;
    changed_ = false;
    drawn_second_ = now_ms / 1000;
    draw_mob_layer(p, boat_position(p.live.own, p.port.last_fix, now_ms), now_ms);
}

void clear_mob_layer() { mob_plane().clear(); }

} // namespace live
