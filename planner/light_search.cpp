#include "planner/light_search.h"

#include <memory>
#include <string>

#include "chartview/chart_view.h"
#include "chartfiles/chart_file_size.h"
#include "chartfiles/light_record.h"
#include "chartfiles/open_error.h"
#include "chartfiles/packed_degrees.h"
#include "platform/console.h"
#include "platform/data_files.h"
#include "platform/text_encoding.h"
#include "screen/coordinate_print.h"
#include "screen/graphics.h"
#include "screen/mouse.h"
#include "screen/text_screen.h"

namespace {

// A light takes five panel rows (code, name, position, details, a blank); a
// page holds those starting at rows 3, 8, 13, 18 and 23.
constexpr int FIRST_LIGHT_ROW = 3;
constexpr int LIGHT_ROWS = 5;
constexpr int LAST_LIGHT_ROW = 23;
// The panel is 20 columns wide.
constexpr int NAME_SHOWN = 20;

// Cuts the name to the panel's width, never between the two bytes of a character.
void cut_name(char* name) { name[platform::cp932_bytes_within(name, NAME_SHOWN)] = '\0'; }

bool inside_square(float light_lat, float light_lon, float lat, float lon, float tolerance) {
    return (long double)light_lat - tolerance < lat && lat < (long double)light_lat + tolerance &&
           (long double)light_lon - tolerance < lon && lon < (long double)light_lon + tolerance;
}

// The listing of one light; a west longitude prints as it stands in the file.
void list_light(const LightRecord& light, float lat, float lon, int row) {
    set_text_cursor(row, 1);
    print_text("%s \n", light.code);
    print_text("%s \n", light.name);
    print_latitude_coarse(lat);
    print_longitude_coarse(lon);
    put_text("\n");
    print_text("%s %s %s\n", light.detail1, light.detail2, light.detail3);
}

void mark_light(const chartview::ChartView& chart, float lat, float lon) {
    int x = lon_to_x(chart, east_longitude(lon)), y = lat_to_y(chart, lat);
    mouse_hide();
    for (int radius = 0; radius <= 2; ++radius) draw_circle(x, y, radius, HIGHLIGHT_COLOUR);
    mouse_show();
}

// Waits for any key when the page is full, then starts a new one.
int next_light_row(int row) {
    if (row <= LAST_LIGHT_ROW) return row;
    set_text_cursor(29, 1);
    put_text("--- more ---");
    wait_key();
    clear_left_panel();
    return FIRST_LIGHT_ROW;
}

} // namespace

void search_lights(const chartview::ChartView& chart, const LightFileNames& light_files, float lat, float lon,
                   float tolerance) {
    clear_left_panel();
    set_text_cursor(1, 1);
    put_text(" searching...\n");

    const std::string path = std::string("LIGHT\\") + light_files[chart.region - 1];
    std::unique_ptr<platform::InputFile> file = platform::open_input_file(path, MAX_CHART_FILE_BYTES);
    if (!file) fatal_file_open_error(path.c_str(), false, true);

    char line[LIGHT_RECORD_LINE_LENGTH + 1] = "";
    file->read_line(line, LIGHT_COUNT_LINE_LENGTH + 1);
    const int count = read_light_count(line);
    // The file's longitudes run west negative, so the point is brought to that form.
    if (lon > 180) lon = float((long double)lon - 360.0L);

    int row = FIRST_LIGHT_ROW, found = 0;
    for (int i = 0; i < count; ++i) {
        // A last line without a line feed is a record like any other.
        if (!file->read_line(line, sizeof line) || file->failed()) break;
        LightRecord light;
        split_light_record(line, light);
        cut_name(light.name);
        float light_lat = read_packed_degrees(light.lat);
        float light_lon = read_packed_degrees(light.lon);
        if (!inside_square(light_lat, light_lon, lat, lon, tolerance)) continue;
        row = next_light_row(row);
        list_light(light, light_lat, light_lon, row);
        row += LIGHT_ROWS;
        mark_light(chart, light_lat, light_lon);
        ++found;
    }

    if (found == 0) {
        set_text_cursor(1, 1);
        put_text(sjis(" 灯台を矢印で指示し\n"));
        put_text(sjis(" 右ｸﾘｯｸ\n"));
    } else {
        set_text_cursor(29, 1);
        put_text("            "); // blanks a "--- more ---" prompt
        set_text_cursor(1, 1);
        put_text(" completed   \n");
    }
}
