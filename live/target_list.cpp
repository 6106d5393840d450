/*
 * Blanks the panel, writes a title with the number of targets, then gives each target three rows
 * in the order received until the next would not fit. target_list_lines builds the text from one
 * approach, with fixed field widths and capped values so that the columns line up, and
 * draw_target_list places and colours it.
 */
#include "live/target_list.h"

#include <algorithm>
#include <cstdio>

#include "platform/console.h"
#include "platform/framebuffer.h"

namespace ais {
namespace {

constexpr int PANEL_COLUMNS = 20;
constexpr int PANEL_ROWS = 28;
constexpr uint8_t TEXT_COLOUR = platform::palette::WHITE;
constexpr uint8_t DANGER_COLOUR = platform::palette::LIGHT_RED;
constexpr const char* DEGREE = "\xDF"; // half-width katakana, the degree sign of the screens

// Pads short text and cuts long text. It counts bytes, which match columns here because the degree
// sign is a single byte.
std::string fitted(std::string text) {
    text.resize(PANEL_COLUMNS, ' ');
    return text;
}

// Rows count from 1, so row 1 starts at pixel 0.
void put_row(platform::OverlayPlane& plane, int row, const std::string& text, uint8_t colour) {
    plane.put_text(0, (row - 1) * platform::CELL_HEIGHT, text, colour, platform::palette::BLACK);
}

} // namespace

std::vector<std::string> target_list_lines(const TargetApproach& a) {
    const AisTarget& t = *a.target;
    char name[48], motion[48], approach[48];
    // The age of the position in seconds, from 100 s in whole minutes.
    long long age_s = std::max<long long>(a.age_ms / 1000, 0);
    // 99 s shows as 99s, 100 s as 1m and 150 s as 2m, since the division drops the rest; a
    // negative age has already become 0.
    bool in_seconds = age_s < 100;
    long long age = in_seconds ? age_s : age_s / 60;
    char unit = in_seconds ? 's' : 'm';
    if (t.name[0]) std::snprintf(name, sizeof name, " %-15.15s%3lld%c", t.name, age, unit);
    else std::snprintf(name, sizeof name, " %09u      %3lld%c", unsigned(t.mmsi), age, unit);
    // As wide as the %5.1f that replaces it, so the kt after it stays in its column.
    char speed[8] = " --.-";
    if (t.has_speed) std::snprintf(speed, sizeof speed, "%5.1f", double(t.speed));
    // With no known approach only dashes are printed, though a speed the target did send still
    // shows.
    if (!a.known) {
        std::snprintf(motion, sizeof motion, "  --.--M ---%s%skt", DEGREE, speed);
        std::snprintf(approach, sizeof approach, " CPA  --.-M  --.-min");
    } else if (t.ais_class == AisClass::aid) {
        // It stands where it is: its closest point is of no use.
        std::snprintf(motion, sizeof motion, " %6.2fM %03.0f%s", double(std::min(a.approach.range_nm, 999.99f)),
                      double(a.bearing), DEGREE);
        std::snprintf(approach, sizeof approach, " aid to navigation");
    } else {
        const Approach& ap = a.approach;
        std::snprintf(motion, sizeof motion, " %6.2fM %03.0f%s%skt", double(std::min(ap.range_nm, 999.99f)),
                      double(a.bearing), DEGREE, speed);
        // Capped so that the number fits its six characters; a larger distance reads 99.99.
        double cpa = std::min(ap.cpa_nm, 99.99f);
        // A negative time means that the closest point already lies behind.
        if (ap.tcpa_min < 0)
            std::snprintf(approach, sizeof approach, " CPA%6.2fM    past", cpa);
        else
            std::snprintf(approach, sizeof approach, " CPA%6.2fM%6.1fmin", cpa, double(std::min(ap.tcpa_min, 999.9f)));
    }
    return {fitted(name), fitted(motion), fitted(approach)};
}

void draw_target_list(platform::OverlayPlane& plane, const std::vector<TargetApproach>& approaches) {
    // The whole panel, so that nothing of the screen's own panel shows between the lines.
    plane.fill_rect(0, 0, PANEL_COLUMNS * platform::CELL_WIDTH, PANEL_ROWS * platform::CELL_HEIGHT,
                    platform::palette::BLACK);
    char title[32];
    std::snprintf(title, sizeof title, " AIS targets %5zu", approaches.size());
    put_row(plane, 1, fitted(title), TEXT_COLOUR);
    int row = 2;
    for (const TargetApproach& a : approaches) {
        // A target is listed whole or not at all: nine fit, the last starting at row 26 and ending
        // at row 28.
        if (row + LIST_ROWS_PER_TARGET - 1 > PANEL_ROWS) break;
        uint8_t colour = a.close ? DANGER_COLOUR : TEXT_COLOUR;
        for (const std::string& line : target_list_lines(a)) put_row(plane, row++, line, colour);
    }
}

} // namespace ais
