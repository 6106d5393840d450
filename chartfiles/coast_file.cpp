#include "chartfiles/coast_file.h"

#include <memory>
#include <string>

#include "chartfiles/chart_segment.h"
#include "chartfiles/coast_record.h"
#include "chartfiles/open_error.h"
#include "platform/data_files.h"
#include "screen/text_screen.h"

namespace {
// A line is read in pieces of at most 59 bytes, terminator included.
constexpr int LINE_SIZE = 60;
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
        const CoastRecord record = read_coast_record(line);
        if (record.is_break) pen.lift();
        else pen.draw_to(record.lat, record.lon);
    }
    return 0;
}
