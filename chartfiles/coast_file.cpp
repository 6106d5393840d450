#include "chartfiles/coast_file.h"

#include <memory>
#include <string>

#include "chartfiles/chart_segment.h"
#include "chartfiles/field_splitter.h"
#include "chartfiles/open_error.h"
#include "chartfiles/packed_degrees.h"
#include "chartfiles/plain_coast_line.h"
#include "navmath/angles.h"
#include "platform/data_files.h"
#include "screen/text_screen.h"

namespace {
// A line is read in pieces of at most 59 bytes, terminator included.
constexpr int LINE_SIZE = 60;
constexpr int FIELD_SIZE = 14;
constexpr float BREAK_LATITUDE = 89.0f;
} // namespace

int draw_coast_file(const char* directory, const char* name) {
    const std::string path = std::string(directory) + name;
    std::unique_ptr<platform::InputFile> file = platform::open_input_file(path);
    if (!file) fatal_file_open_error(path.c_str(), true, false);

    ChartPen pen(COAST_COLOUR);
    char line[LINE_SIZE];
    for (;;) {
        if (poll_key() == KEY_ESC) return KEY_ESC;
        // A last line without its line feed is never drawn.
        if (!file->read_line(line, LINE_SIZE) || file->at_end() || file->failed()) break;
        float lat, lon;
        double packed_lat, packed_lon;
        if (read_plain_coast_line(line, packed_lat, packed_lon)) {
            lat = dmm_to_degrees(float(packed_lat));
            lon = east_longitude(dmm_to_degrees(float(packed_lon)));
        } else {
            char lat_text[FIELD_SIZE], lon_text[FIELD_SIZE];
            split_fields(line, {{lat_text, FIELD_SIZE}, {lon_text, FIELD_SIZE}});
            lat = read_packed_degrees(lat_text);
            lon = east_longitude(read_packed_degrees(lon_text));
        }
        if (lat > BREAK_LATITUDE) pen.lift();
        else pen.draw_to(lat, lon);
    }
    return 0;
}
