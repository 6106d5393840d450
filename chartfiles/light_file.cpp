#include "chartfiles/light_file.h"

#include <memory>
#include <string>

#include "chartview/chart_view.h"
#include "chartfiles/chart_file_size.h"
#include "chartfiles/light_record.h"
#include "chartfiles/open_error.h"
#include "chartfiles/packed_degrees.h"
#include "platform/data_files.h"
#include "screen/graphics.h"
#include "screen/text_screen.h"

namespace {
// The drawing reads lines in pieces of at most 79 bytes.
constexpr int LINE_SIZE = 80;
} // namespace

int draw_light_file(const chartview::ChartView& v, const char* name) {
    const std::string path = std::string("LIGHT\\") + name;
    std::unique_ptr<platform::InputFile> file = platform::open_input_file(path, MAX_CHART_FILE_BYTES);
    if (!file) fatal_file_open_error(path.c_str(), true, true);

    char line[LINE_SIZE];
    file->read_line(line, LINE_SIZE); // an empty file leaves the line empty: no lights
    const int count = read_light_count(line);
    for (int i = 0; i < count; ++i) {
        if (poll_key() == KEY_ESC) return KEY_ESC;
        // Past the end of the file a record reads as empty, at 0 N 0 E.
        file->read_line(line, LINE_SIZE);
        LightRecord record;
        split_light_record(line, record);
        float lat = read_packed_degrees(record.lat);
        float lon = east_longitude(read_packed_degrees(record.lon));
        int x = lon_to_x(v, lon), y = lat_to_y(v, lat);
        if (x >= v.win_left && x <= v.win_right && y >= v.win_top && y <= v.win_bottom) draw_circle(x, y, 1, LIGHT_COLOUR);
    }
    return 0;
}
