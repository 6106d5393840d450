#include "chartfiles/additional_files.h"

#include <cmath>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/view/chart_view.h"
#include "chartfiles/coast_file.h"
#include "chartfiles/field_splitter.h"
#include "chartfiles/open_error.h"
#include "chartfiles/packed_degrees.h"
#include "navmath/decimal_text.h"
#include "platform/data_files.h"
#include "platform/text_encoding.h"
#include "screen/graphics.h"

int16_t danger_count = 0, line_file_count = 0;
float danger_lat[MAX_ADDIT_FILES], danger_lon[MAX_ADDIT_FILES], danger_radius[MAX_ADDIT_FILES];
char danger_file_names[MAX_ADDIT_FILES][ADDIT_NAME_SIZE], line_file_names[MAX_ADDIT_FILES][ADDIT_NAME_SIZE];

namespace {

// Only the first line of a danger circle file is read, at most 49 bytes of it.
constexpr int DANGER_LINE_SIZE = 50;
constexpr int MINUTES_PER_DEGREE = 60;

bool ends_with(const std::string& name, const char* ending) {
    size_t n = std::strlen(ending);
    return name.size() >= n && name.compare(name.size() - n, n, ending) == 0;
}

// The name is joined to "ADDIT\" and opened: it must stay one DOS name.
const char* unusable_name_reason(const std::string& name) {
    if (name.size() >= size_t(ADDIT_NAME_SIZE)) return "a name of more than 12 characters";
    if (name.find('\\') != std::string::npos) return "a backslash in the name";
    return nullptr;
}

void add_name(const std::string& name, const char* ending, char names[][ADDIT_NAME_SIZE], int16_t& count) {
    if (const char* reason = unusable_name_reason(name)) {
        std::fprintf(stderr, "orika: ADDIT\\%s is not used: %s\n", platform::cp932_to_utf8(name).c_str(), reason);
        return;
    }
    if (count >= MAX_ADDIT_FILES) {
        std::fprintf(stderr, "orika: ADDIT\\%s is not used: more than %d names end in %s\n",
                     platform::cp932_to_utf8(name).c_str(), MAX_ADDIT_FILES, ending);
        return;
    }
    std::memcpy(names[count], name.c_str(), name.size() + 1);
    ++count;
}

// The circle's radius in whole pixels, truncated toward zero.
int radius_pixels(float radius_degrees) {
    float pixels = float((long double)radius_degrees / chart_view.lat_per_pixel);
    if (std::isnan(pixels)) return 0;
    if (pixels >= float(INT_MAX)) return INT_MAX;
    if (pixels <= float(INT_MIN)) return INT_MIN;
    return int(pixels);
}

} // namespace

void list_additional_files(char danger_names[][ADDIT_NAME_SIZE], char line_names[][ADDIT_NAME_SIZE]) {
    danger_count = 0;
    line_file_count = 0;
    for (const std::string& name : platform::list_directory("ADDIT")) {
        if (ends_with(name, "DGP")) add_name(name, "DGP", danger_names, danger_count);
        else if (ends_with(name, "CT3")) add_name(name, "CT3", line_names, line_file_count);
    }
}

void load_danger_circle(int index, const char* name, float lat[], float lon[], float radius[]) {
    const std::string path = std::string("ADDIT\\") + name;
    std::unique_ptr<platform::InputFile> file = platform::open_input_file(path);
    if (!file) fatal_file_open_error(path.c_str(), false, false);
    char line[DANGER_LINE_SIZE];
    file->read_line(line, DANGER_LINE_SIZE); // an empty file leaves it empty: 0, 0, radius 0
    file.reset();

    char lat_text[10], lon_text[10], radius_text[6];
    split_fields(line, {{lat_text, sizeof lat_text}, {lon_text, sizeof lon_text}, {radius_text, sizeof radius_text}});
    lat[index] = read_packed_degrees(lat_text);
    lon[index] = read_packed_degrees(lon_text);
    radius[index] = float((long double)read_decimal(radius_text) / MINUTES_PER_DEGREE);

    const ChartView& v = chart_view;
    int x = lon_to_x(lon[index]), y = lat_to_y(lat[index]);
    if (x < v.win_left || x > v.win_right || y < v.win_top || y > v.win_bottom) return;
    draw_circle(x, y, 1, DANGER_COLOUR);
    draw_circle(x, y, 2, DANGER_COLOUR);
    draw_circle(x, y, radius_pixels(radius[index]), DANGER_COLOUR);
}

void draw_additional_chart_files() {
    list_additional_files(danger_file_names, line_file_names);
    for (int i = 0; i < danger_count; ++i)
        load_danger_circle(i, danger_file_names[i], danger_lat, danger_lon, danger_radius);
    for (int i = 0; i < line_file_count; ++i) draw_coast_file("ADDIT\\", line_file_names[i]);
}
