/*
 * Words the alarms and prompts as fixed-width text and puts notices on an overlay plane. The
 * warning functions only build strings, in UTF-8 where a position is included, while the prompts
 * are padded to their full width so that the two show functions can draw them as they are.
 */
#include "live/alarm_lines.h"

#include <algorithm>
#include <cstdio>

#include "navmath/coordinate_text.h"
#include "platform/console.h"
#include "platform/framebuffer.h"
#include "platform/text_encoding.h"

namespace ais {
namespace {

constexpr int HEADER_COLUMN = 22;   // the header line: row 1 from column 22 ...
constexpr int HEADER_COLUMNS = 58;  // ... to the end of the row
constexpr int STATUS_ROW = 29;
constexpr int PROMPT_COLUMNS = 40;

// Gives exactly the asked number of bytes: a shorter text is padded with blanks on the right, a
// longer one loses its end.
std::string fitted(std::string text, size_t columns) {
    text.resize(columns, ' ');
    return text;
}

// "35ﾟ20.00'N 139ﾟ40.00'E", in UTF-8 as the alarms hold their words.
std::string position_words(float lat, float lon) {
    char lat_text[24], lon_text[24];
    format_latitude(lat_text, sizeof lat_text, lat, CoordinateForm::display);
    format_longitude(lon_text, sizeof lon_text, lon, CoordinateForm::display);
    // The formatters' display form is in code page 932, so the joined pair is converted once here;
    // callers may then add plain ASCII around it.
    return platform::cp932_to_utf8(std::string(lat_text) + lon_text);
}

} // namespace

std::string collision_warning_text(const TargetApproach& a) {
    char name[24];
    // The name is cut at 20 characters, which fits the buffer with its terminator. A target
    // without a name shows its MMSI with leading zeros, so 2320001 becomes 002320001.
    if (a.target->name[0]) std::snprintf(name, sizeof name, "%.20s", a.target->name);
    else std::snprintf(name, sizeof name, "%09u", unsigned(a.target->mmsi));
    char text[96];
    std::snprintf(text, sizeof text, "*** %s  CPA %.2fM  TCPA %.1fmin ***", name,
                  double(std::min(a.approach.cpa_nm, 99.99f)), double(a.approach.tcpa_min));
    return text;
}

std::string anchor_warning_text(const AnchorWatch& watch, float distance_m) {
    char text[96];
    std::snprintf(text, sizeof text, "*** ANCHOR DRAGGING: %.0fm from the anchor (%.0fm) ***",
                  double(std::min(distance_m, 99999.0f)), double(watch.radius_m));
    return text;
}

std::string mob_warning_text(const std::string& time_of_day, float lat, float lon) {
    return "*** MOB " + time_of_day + "  " + position_words(lat, lon) + " ***";
}

std::string distress_warning_text(const char* kind, uint32_t mmsi, std::optional<Position> at) {
    char head[48];
    std::snprintf(head, sizeof head, "*** AIS %s %09u  ", kind, unsigned(mmsi));
    // The position words are already UTF-8 and the head is ASCII, so they join without another
    // conversion.
    return head + (at ? position_words(at->lat, at->lon) : std::string("no position")) + " ***";
}

std::string radius_prompt_text(const std::string& digits) {
    return fitted(" Anchor radius (m) = " + digits + "_", PROMPT_COLUMNS);
}

std::string status_notice_text(const std::string& words) { return fitted(" " + words, PROMPT_COLUMNS); }

void show_header_notice(platform::OverlayPlane& plane, const std::string& text) {
    constexpr size_t STARS = 3;
    const size_t inner = HEADER_COLUMNS - 2 * STARS;
    // With 52 columns inside the stars, the 9 letters of FOLLOW ON get 21 blanks before and 22
    // after. The min keeps the unsigned subtraction from wrapping for a longer text, which starts
    // at the first column and is cut at 52.
    std::string line = fitted(std::string((inner - std::min(text.size(), inner)) / 2, ' ') + text, inner);
    plane.put_text((HEADER_COLUMN - 1) * platform::CELL_WIDTH, 0, "***" + line + "***", platform::palette::WHITE,
                   platform::palette::BLUE);
}

void show_status_prompt(platform::OverlayPlane& plane, const std::string& text) {
    // Screen rows count from 1 and pixels from 0, so row 29 begins 28 cell heights down.
    plane.put_text(0, (STATUS_ROW - 1) * platform::CELL_HEIGHT, text, platform::palette::WHITE,
                   platform::palette::BLUE);
}

} // namespace ais
