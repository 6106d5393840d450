/*
 * Reads the user's files in ADDIT as part of a chart drawing. One directory listing sorts the
 * usable names into two bounded lists, and those lists steer everything after it. The coast cache
 * is pruned against the line names first, then each danger file is parsed into its table entry and
 * drawn, and the line files go through the cache last. The danger table outlives the drawing, so
 * its entries are filled even for circles that are not drawn.
 */
#include "chartfiles/additional_files.h"

#include <cmath>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "chartview/chart_view.h"
#include "chartfiles/chart_file_size.h"
#include "chartfiles/coast_file.h"
#include "chartfiles/field_splitter.h"
#include "chartfiles/open_error.h"
#include "chartfiles/packed_degrees.h"
#include "navmath/decimal_text.h"
#include "platform/data_files.h"
#include "platform/readable_text.h"
#include "platform/text_encoding.h"
#include "screen/graphics.h"

namespace {

// Only the first line of a danger circle file is read, at most 49 bytes of it.
constexpr int DANGER_LINE_SIZE = 50;
constexpr int MINUTES_PER_DEGREE = 60;

bool ends_with(const std::string& name, const char* ending) {
    size_t n = std::strlen(ending);
    // The size test comes first because a name shorter than the ending would make the unsigned
    // subtraction wrap round.
    return name.size() >= n && name.compare(name.size() - n, n, ending) == 0;
}

// The name is joined to "ADDIT\" and opened: it must stay one DOS name.
const char* unusable_name_reason(const std::string& name) {
    if (name.size() >= size_t(ADDIT_NAME_SIZE)) return "a name of more than 12 characters";
    if (name.find('\\') != std::string::npos) return "a backslash in the name";
    return nullptr;
}

// A refused name leaves count as it was, so the kept names stay contiguous from index 0.
void add_name(const std::string& name, const char* ending, char names[][ADDIT_NAME_SIZE], int16_t& count) {
    if (const char* reason = unusable_name_reason(name)) {
        platform::print_to_terminal("ADDIT\\" + platform::cp932_to_utf8(name) + " is not used: " + reason);
        return;
    }
    if (count >= MAX_ADDIT_FILES) {
        platform::print_to_terminal("ADDIT\\" + platform::cp932_to_utf8(name) + " is not used: more than " +
                                    std::to_string(MAX_ADDIT_FILES) + " names end in " + ending);
        return;
    }
    // The extra byte is the NUL; a 12-character name fills its 13-byte slot exactly.
    std::memcpy(names[count], name.c_str(), name.size() + 1);
    ++count;
}

// The circle's radius in whole pixels, truncated toward zero.
int radius_pixels(const chartview::ChartView& view, float radius_degrees) {
    // With 0.004 degrees to a pixel, a radius of 0.05 degrees gives 12.5 and so 12 pixels.
    float pixels = float((long double)radius_degrees / view.lat_per_pixel);
    // NaN fails both comparisons below, and converting it to int is undefined.
    if (std::isnan(pixels)) return 0;
    // As a float INT_MAX rounds up to 2147483648, which no longer fits an int, so equality must be
    // caught too.
    if (pixels >= float(INT_MAX)) return INT_MAX;
    if (pixels <= float(INT_MIN)) return INT_MIN;
    return int(pixels);
}

} // namespace

void list_additional_files(chartfiles::AdditionalFileNames& names) {
    names.danger_count = 0;
    names.line_count = 0;
    for (const std::string& name : platform::list_directory("ADDIT")) {
        if (ends_with(name, "DGP")) add_name(name, "DGP", names.danger, names.danger_count);
        else if (ends_with(name, "CT3")) add_name(name, "CT3", names.line, names.line_count);
    }
}

void load_danger_circle(const chartview::ChartView& v, int index, const char* name, chartfiles::DangerTable& table) {
    const std::string path = std::string("ADDIT\\") + name;
    std::unique_ptr<platform::InputFile> file = platform::open_input_file(path, MAX_CHART_FILE_BYTES);
    if (!file) fatal_file_open_error(path.c_str(), false, false);
    char line[DANGER_LINE_SIZE];
    file->read_line(line, DANGER_LINE_SIZE); // an empty file leaves it empty: 0, 0, radius 0
    file.reset();

    char lat_text[10], lon_text[10], radius_text[6];
    split_fields(line, {{lat_text, sizeof lat_text}, {lon_text, sizeof lon_text}, {radius_text, sizeof radius_text}});
    std::snprintf(table.file_name[index], ADDIT_NAME_SIZE, "%s", name);
    float& lat = table.lat[index];
    float& lon = table.lon[index];
    float& radius = table.radius[index];
    lat = read_packed_degrees(lat_text);
    lon = read_packed_degrees(lon_text);
    // 3 nautical miles become 0.05 degrees.
    radius = float((long double)read_decimal(radius_text) / MINUTES_PER_DEGREE);

    // The entry is complete by now: a centre outside the window skips only the drawing, even where
    // the circle's edge would reach into view.
    int x = lon_to_x(v, lon), y = lat_to_y(v, lat);
    if (x < v.win_left || x > v.win_right || y < v.win_top || y > v.win_bottom) return;
    draw_circle(x, y, 1, DANGER_COLOUR);
    draw_circle(x, y, 2, DANGER_COLOUR);
    draw_circle(x, y, radius_pixels(v, radius), DANGER_COLOUR);
}

void draw_additional_chart_files(const chartview::ChartView& view, chartfiles::CoastCache& cache,
                                 chartfiles::DangerTable& dangers) {
    chartfiles::AdditionalFileNames names;
    list_additional_files(names);
    // The callback returns true for a name that is still listed, whose parsed records are worth
    // keeping for this drawing.
    cache.forget_in("ADDIT\\", [&](std::string_view name) {
        for (int i = 0; i < names.line_count; ++i)
            if (name == names.line[i]) return true;
        return false;
    });
    dangers.count = names.danger_count;
    for (int i = 0; i < names.danger_count; ++i) load_danger_circle(view, i, names.danger[i], dangers);
    for (int i = 0; i < names.line_count; ++i) draw_coast_file(view, cache, "ADDIT\\", names.line[i]);
}
