/*
 * Paints the six-row route panel. Both entry points build each row as code page 932 text and hand
 * it to show_row, which compares it with the copy in RouteReadout and paints only what differs.
 * Each fills all six rows, so a change between steering, waiting and ended leaves no old text
 * behind.
 */
#include "track/route_readout.h"

#include <cstdio>
#include <string>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/overlay.h"
#include "platform/text_encoding.h"
#include "route/autopilot_sentences.h"

namespace {

constexpr int FIRST_ROW = 23, ROWS = 6; // 1-based text rows
constexpr int PANEL_WIDTH = 20;
constexpr uint8_t TEXT_COLOUR = platform::palette::WHITE, BACKGROUND = platform::palette::BLACK;

platform::OverlayPlane& layer() { return platform::overlay(platform::OverlayLayer::route); }

// A row of the panel, padded to its width so that a shorter value leaves nothing behind.
void show_row(RouteReadout& shown, int row, const std::string& cp932) {
    std::string text = cp932;
    // Also cuts a longer text, counting bytes. A forgotten row is an empty string, which never
    // equals 20 padded characters, so even a blank row is painted again after forget().
    text.resize(PANEL_WIDTH, ' ');
    if (shown.rows[size_t(row - 1)] == text) return;
    shown.rows[size_t(row - 1)] = text;
    // Both row numbers count from 1: panel row 1 is text row 23, 22 cells down.
    layer().put_text(0, (FIRST_ROW - 1 + row - 1) * platform::CELL_HEIGHT, text, TEXT_COLOUR, BACKGROUND);
}

std::string formatted(const char* format, double value) {
    char text[PANEL_WIDTH * 2];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

void show_route_readout(RouteReadout& shown, const Route& route, int leg, const LegSteering* s, std::optional<int64_t> eta_seconds) {
    char heading[PANEL_WIDTH * 2];
    // Points count from 0, so leg 3 of an 8-point route reads 3/7.
    std::snprintf(heading, sizeof heading, " To %-7s %3d/%d", waypoint_id(route, size_t(leg)).c_str(), leg,
                  int(route.points.size()) - 1);
    show_row(shown, 1, heading);
    if (!s) {
        show_row(shown, 2, sjis(" BRG  ---ﾟM"));
        show_row(shown, 3, " DST   ---.-- M");
        show_row(shown, 4, " XTE   ---.-- M");
        show_row(shown, 5, " ETA --:--:--");
    } else {
        show_row(shown, 2, formatted(sjis(" BRG  %03.0fﾟM"), double(s->bearing_magnetic)));
        show_row(shown, 3, formatted(" DST %8.2f M", double(s->distance_nm)));
        show_row(shown, 4, formatted(" XTE %8.2f M ", double(s->cross_track_nm)) + s->steer);
        show_row(shown, 5, " ETA " + (eta_seconds ? platform::clock_text(*eta_seconds) : std::string("--:--:--")));
    }
    show_row(shown, 6, "");
}

// The route needs at least one point, since the last index is size minus one.
void show_route_ended(RouteReadout& shown, const Route& route) {
    show_row(shown, 1, sjis(" ﾙｰﾄ終了"));
    show_row(shown, 2, " " + waypoint_id(route, route.points.size() - 1) + sjis(" に到着"));
    for (int row = 3; row <= ROWS; ++row) show_row(shown, row, "");
}
