/*
 * Draws the instrument panel as fixed-width text rows and large figures on its own overlay plane.
 * Each figure is read from the store through a reader that also gathers the age of what it read,
 * and the age is taken when the line is written. InstrumentPanel decides when to draw: at once on
 * appearing, then at the next second or the next expiry of a value, whichever is sooner.
 */
#include "live/instrument_panel.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/console.h"
#include "platform/framebuffer.h"

namespace instruments {
namespace {

constexpr int PANEL_COLUMNS = 20;
constexpr int PANEL_ROWS = 28;
// Lines are laid out to fit these columns; value_line cuts off what goes beyond them so that the
// age keeps its place.
constexpr int VALUE_COLUMNS = 16; // then four for the age
constexpr int LARGE_SCALE = 3;
constexpr int LARGE_CHARACTERS = 5;
constexpr int LARGE_X = 8;
constexpr int64_t AGE_SHOWN_FROM_MS = 2000;
constexpr int64_t REDRAW_MS = 1000;
constexpr uint8_t LABEL_COLOUR = platform::palette::LIGHT_GREY;
constexpr uint8_t VALUE_COLOUR = platform::palette::WHITE;
constexpr uint8_t BACKGROUND = platform::palette::BLACK;
// One byte for one column, so resizing a line by bytes also sets its width in columns.
constexpr const char* DEGREE = "\xDF"; // half-width katakana, the degree sign of the screens

// Rows count from 1, so row 1 starts at pixel 0.
constexpr int row_y(int row) { return (row - 1) * platform::CELL_HEIGHT; }

// The age in seconds, from 100 s in whole minutes, in four columns; blank up to 2 s.
std::string age_text(int64_t age_ms) {
    if (age_ms <= AGE_SHOWN_FROM_MS) return "    ";
    long long s = age_ms / 1000;
    char text[16];
    // 99 s shows as " 99s" and 150 s as "  2m", the part minute dropped. The cap at 999 minutes
    // keeps the text to four columns.
    if (s < 100) std::snprintf(text, sizeof text, "%3llds", s);
    else std::snprintf(text, sizeof text, "%3lldm", std::min(s / 60, 999LL));
    return text;
}

// A value line: the text in sixteen columns and the age of its oldest value.
std::string value_line(const char* text, int64_t age_ms) {
    std::string line(text);
    line.resize(VALUE_COLUMNS, ' ');
    return line + age_text(age_ms);
}

std::string fitted(const char* text) {
    std::string line(text);
    line.resize(PANEL_COLUMNS, ' ');
    return line;
}

// Reads current values and remembers the greatest age among them, so that a line made of several
// values shows the age of its oldest. A missing value adds no age.
struct Shown {
    const InstrumentStore& store;
    int64_t now_ms;
    int64_t age_ms = 0; // the oldest value read since the last line

    std::optional<float> operator()(Quantity q) {
        auto c = current_value(store, q, now_ms);
        if (!c) return std::nullopt;
        age_ms = std::max(age_ms, c->age_ms);
        return c->value;
    }
    // Hands over the age and resets it to 0, so that the next line starts afresh. Leaving out this
    // call after a line would carry its age into the following one.
    int64_t take_age() { return std::exchange(age_ms, 0); }
};

// Whole degrees 0 to 359.
int whole_degrees(float degrees) { return int(std::lround(double(degrees))) % 360; }

// Figures of one decimal, whole from 100 on.
std::string decimal_figure(std::optional<float> v, int width) {
    char text[32];
    // The limit is 99.95 because one decimal would round from there to "100.0", a character wider
    // than "99.9". So 99.94 shows as 99.9 and 99.96 as 100. The width only pads on the left.
    if (!v) std::snprintf(text, sizeof text, "%*s", width, "--.-");
    else if (std::fabs(*v) < 99.95f) std::snprintf(text, sizeof text, "%*.1f", width, double(*v));
    else std::snprintf(text, sizeof text, "%*.0f", width, double(*v));
    return text;
}

// Three digits with leading zeros: 7.4 gives 007, and 359.6 rounds to 360, which the remainder
// brings back to 000.
std::string degrees_figure(std::optional<float> v) {
    char text[16];
    if (!v) std::snprintf(text, sizeof text, "---%s", DEGREE);
    else std::snprintf(text, sizeof text, "%03d%s", whole_degrees(*v), DEGREE);
    return text;
}

// A wind angle from the bow, 0 to 180 to starboard (S) or port (P).
std::string wind_line(const char* label, std::optional<float> angle, std::optional<float> speed) {
    char a[16];
    if (angle) {
        // Angles past 180 are counted back from the bow on the port side: 270 becomes 360 - 270 =
        // 90 P. Dead ahead and dead astern belong to neither side and get a blank, which holds the
        // column.
        int d = whole_degrees(*angle);
        char side = d == 0 || d == 180 ? ' ' : d < 180 ? 'S' : 'P';
        std::snprintf(a, sizeof a, "%3d%s%c", d <= 180 ? d : 360 - d, DEGREE, side);
    } else {
        std::snprintf(a, sizeof a, "---%s ", DEGREE);
    }
    char text[48];
    // With a two-letter label, a five-column angle and a speed of four, the line comes to 1 + 2 +
    // 1 + 5 + 1 + 4 + 2 = 16 columns, just the room before the age.
    std::snprintf(text, sizeof text, " %-2s %s %skt", label, a, decimal_figure(speed, 4).c_str());
    return text;
}

const char* quality_name(std::optional<float> quality) {
    static constexpr std::array<const char*, 9> NAMES = {"none", "GPS", "DGPS", "PPS", "RTK", "RTKf", "DR", "man.", "sim"};
    if (!quality) return "----";
    // The quality is used as an index into the names: 2 gives DGPS, and a number past the last
    // name shows as "?".
    auto q = size_t(*quality);
    return q < NAMES.size() ? NAMES[q] : "?";
}

const char* reference_name(DepthReference r) {
    switch (r) {
    case DepthReference::keel: return "keel";
    case DepthReference::surface: return "surface";
    default: return "transducer";
    }
}

void put_row(platform::OverlayPlane& plane, int row, const std::string& text, uint8_t colour) {
    plane.put_text(0, row_y(row), text, colour, BACKGROUND);
}

// A label, a figure in large characters below it (three rows high) and its age.
void put_large(platform::OverlayPlane& plane, int row, const std::string& label, const std::string& figure,
               int64_t age_ms) {
    put_row(plane, row, fitted(label.c_str()), LABEL_COLOUR);
    plane.put_scaled_text(LARGE_X, row_y(row + 1), figure, LARGE_SCALE, VALUE_COLOUR, BACKGROUND);
    // The age stands right of the room for five large characters, level with the lowest of the
    // figure's three rows.
    int age_x = LARGE_X + LARGE_CHARACTERS * LARGE_SCALE * platform::CELL_WIDTH;
    plane.put_text(age_x, row_y(row + 3), age_text(age_ms), LABEL_COLOUR, BACKGROUND);
}

} // namespace

// Nothing comes back without a current depth, whatever else is known. A given keel_m takes
// precedence over the offset from the store.
std::optional<PanelDepth> panel_depth(const InstrumentStore& store, std::optional<float> keel_m, int64_t now_ms) {
    auto depth = current_value(store, Quantity::depth_below_transducer_m, now_ms);
    if (!depth) return std::nullopt;
    // With the transducer at 5.0 m and keel_m 1.5 the depth below the keel is 3.5 m.
    if (keel_m) return PanelDepth{float((long double)depth->value - *keel_m), DepthReference::keel, depth->age_ms};
    auto offset = current_value(store, Quantity::transducer_offset_m, now_ms);
    // An offset of 0 says the same as none: the depth stays measured from the transducer.
    if (!offset || offset->value == 0) return PanelDepth{depth->value, DepthReference::transducer, depth->age_ms};
    // The sign of the offset picks the reference: 5.0 m with +0.5 is 5.5 m below the surface, with
    // -1.5 it is 3.5 m below the keel. The age is that of the older of the two values.
    return PanelDepth{float((long double)depth->value + offset->value),
                      offset->value > 0 ? DepthReference::surface : DepthReference::keel,
                      std::max(depth->age_ms, offset->age_ms)};
}

void draw_instrument_panel(platform::OverlayPlane& plane, const InstrumentStore& store, std::optional<float> keel_m,
                           int64_t now_ms) {
    // The whole panel, so that nothing of the screen's own panel shows between the lines.
    plane.fill_rect(0, 0, PANEL_COLUMNS * platform::CELL_WIDTH, PANEL_ROWS * platform::CELL_HEIGHT, BACKGROUND);
    put_row(plane, 1, fitted(" Instruments"), VALUE_COLOUR);

    std::optional<PanelDepth> depth = panel_depth(store, keel_m, now_ms);
    char label[32];
    // Nine characters and a reference set right in eleven fill the panel's twenty columns.
    std::snprintf(label, sizeof label, " Depth m %11s", depth ? reference_name(depth->reference) : "");
    put_large(plane, 2, label, decimal_figure(depth ? std::optional(depth->metres) : std::nullopt, LARGE_CHARACTERS),
              depth ? depth->age_ms : 0);

    Shown shown{store, now_ms};
    // Read in a statement of its own, since the order in which a call's arguments are evaluated is
    // not fixed and take_age must come after the read.
    std::optional<float> sog = shown(Quantity::sog_kt);
    put_large(plane, 6, " SOG kt", decimal_figure(sog, LARGE_CHARACTERS), shown.take_age());
    std::optional<float> cog = shown(Quantity::cog_true_deg);
    // The blank before the figure brings its four characters to the five that the age's place
    // allows for.
    put_large(plane, 10, std::string(" COG ") + DEGREE + "T", " " + degrees_figure(cog), shown.take_age());

    char text[64];
    std::optional<float> heading = shown(Quantity::heading_true_deg);
    const char* north = "T";
    // Magnetic heading is read only when there is no true one, and the letter after the figure
    // tells which is shown. With neither, the dashes stand without a letter.
    if (!heading && (heading = shown(Quantity::heading_magnetic_deg))) north = "M";
    std::snprintf(text, sizeof text, " HDG  %s%s", degrees_figure(heading).c_str(), heading ? north : "");
    put_row(plane, 15, value_line(text, shown.take_age()), VALUE_COLOUR);
    std::optional<float> angle = shown(Quantity::apparent_wind_angle_deg);
    std::string wind = wind_line("AW", angle, shown(Quantity::apparent_wind_speed_kt));
    put_row(plane, 16, value_line(wind.c_str(), shown.take_age()), VALUE_COLOUR);
    angle = shown(Quantity::true_wind_angle_deg);
    wind = wind_line("TW", angle, shown(Quantity::true_wind_speed_kt));
    put_row(plane, 17, value_line(wind.c_str(), shown.take_age()), VALUE_COLOUR);
    std::snprintf(text, sizeof text, " STW  %skt", decimal_figure(shown(Quantity::water_speed_kt), 5).c_str());
    put_row(plane, 18, value_line(text, shown.take_age()), VALUE_COLOUR);
    std::snprintf(text, sizeof text, " Water%s%sC", decimal_figure(shown(Quantity::water_temperature_c), 5).c_str(),
                  DEGREE);
    put_row(plane, 19, value_line(text, shown.take_age()), VALUE_COLOUR);

    // Quality and satellite count share a line and so one age, the older of theirs.
    std::optional<float> quality = shown(Quantity::fix_quality), satellites = shown(Quantity::satellites_used);
    char count[16] = "--";
    // Capped at 99 to stay in two columns, with which the line is exactly sixteen wide.
    if (satellites) std::snprintf(count, sizeof count, "%2d", std::min(int(*satellites), 99));
    std::snprintf(text, sizeof text, " Fix %-4s %s sat", quality_name(quality), count);
    put_row(plane, 21, value_line(text, shown.take_age()), VALUE_COLOUR);
    std::optional<float> hdop = shown(Quantity::hdop), mode = shown(Quantity::fix_mode);
    const char* dimensions = !mode ? "" : *mode == 3 ? "3D" : *mode == 2 ? "2D" : "no fix";
    std::snprintf(text, sizeof text, " HDOP %s %s", decimal_figure(hdop, 4).c_str(), dimensions);
    put_row(plane, 22, value_line(text, shown.take_age()), VALUE_COLOUR);
}

void InstrumentPanel::update(bool shown, const InstrumentStore& store, std::optional<float> keel_m, int64_t now_ms) {
    if (!shown) {
        // The plane is cleared once on hiding; later calls find drawn_ false and leave it alone.
        if (drawn_) clear();
        return;
    }
    if (drawn_ && now_ms < next_draw_ms_) return;
    draw_instrument_panel(platform::overlay(platform::OverlayLayer::instruments), store, keel_m, now_ms);
    drawn_ = true;
    next_draw_ms_ = now_ms + REDRAW_MS;
    // A value's expiry brings the next drawing forward, so that its dashes don't wait for the full
    // second: drawn at 10000 with a value expiring at 10400, the panel is due at 10400 instead of
    // 11000.
    for (size_t q = 0; q < QUANTITY_COUNT; ++q)
        next_draw_ms_ = std::min(next_draw_ms_, value_expires_ms(store, Quantity(q), now_ms));
}

void InstrumentPanel::clear() {
    platform::overlay(platform::OverlayLayer::instruments).clear();
    drawn_ = false;
}

} // namespace instruments
