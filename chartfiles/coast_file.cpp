#include "chartfiles/coast_file.h"

#include <string>

#include "chartfiles/chart_file_size.h"
#include "chartfiles/chart_segment.h"
#include "chartfiles/open_error.h"
#include "screen/text_screen.h"

int draw_coast_file(const chartview::ChartView& view, chartfiles::CoastCache& cache, const char* directory,
                    const char* name) {
    const std::string path = std::string(directory) + name;
    const std::vector<CoastRecord>* records = cache.records(path, MAX_CHART_FILE_BYTES);
    if (!records) fatal_file_open_error(path.c_str(), true, false);
    ChartPen pen(view, COAST_COLOUR);
    // The keyboard is looked at before each line, and once more before the end
    // is found, as a reading line by line looks at it.
    for (const CoastRecord& record : *records) {
        if (poll_key() == KEY_ESC) return KEY_ESC;
        if (record.is_break()) pen.lift();
        else pen.draw_to(record.lat, record.lon);
    }
    return poll_key() == KEY_ESC ? KEY_ESC : 0;
}
