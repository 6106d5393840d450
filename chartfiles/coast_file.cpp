#include "chartfiles/coast_file.h"

#include <string>

#include "chartfiles/chart_file_size.h"
#include "chartfiles/chart_segment.h"
#include "chartfiles/open_error.h"
#include "platform/data_files.h"
#include "screen/text_screen.h"

int draw_coast_file(const chartview::ChartView& view, chartfiles::CoastBuffers& buffers, const char* directory,
                    const char* name) {
    const std::string path = std::string(directory) + name;
    // Read whole, so that a large file is parsed on several cores; a read error
    // ends the text as the end of the file would.
    std::string text;
    if (!platform::read_whole_file(path, MAX_CHART_FILE_BYTES, text)) fatal_file_open_error(path.c_str(), true, false);
    return draw_coast_text(view, buffers, text, coast_chunking(text.size()));
}

int draw_coast_text(const chartview::ChartView& view, chartfiles::CoastBuffers& buffers, std::string_view text,
                    CoastChunking chunking) {
    CoastRecordReader reader(text, chunking, buffers);
    ChartPen pen(view, COAST_COLOUR);
    // The keyboard is looked at before each line, and once more before the end is found.
    for (;;) {
        if (poll_key() == KEY_ESC) return KEY_ESC;
        const CoastRecord* record = reader.next();
        if (!record) return 0;
        if (record->is_break) pen.lift();
        else pen.draw_to(record->lat, record->lon);
    }
}
