#pragma once
// The user's own chart files in "ADDIT\": line files (names ending in "CT3", the
// coast file format) and danger circle files (names ending in "DGP": one line
// "latitude,longitude,radius in nautical miles"). Every complete chart drawing
// lists the folder anew and refills the danger circle table, which the track
// recorder tests each position against.
#include <cstdint>

#include "chartfiles/coast_cache.h"
#include "chartview/chart_view.h"
#include "platform/framebuffer.h"

constexpr int MAX_ADDIT_FILES = 30;
// A DOS name of up to 12 characters and its NUL.
constexpr int ADDIT_NAME_SIZE = 13;
constexpr int DANGER_COLOUR = platform::palette::LIGHT_GREEN;

namespace chartfiles {

// The danger circles of the last complete chart drawing. Degrees; longitudes as
// the files give them (a negative one stays negative), radii in degrees of
// latitude (nautical miles / 60); each with the name of its file. Entries from
// count on keep what they held.
struct DangerTable {
    int16_t count = 0;
    float lat[MAX_ADDIT_FILES]{}, lon[MAX_ADDIT_FILES]{}, radius[MAX_ADDIT_FILES]{};
    char file_name[MAX_ADDIT_FILES][ADDIT_NAME_SIZE]{};
};

// The folder's files of each kind, as one listing found them.
struct AdditionalFileNames {
    int16_t danger_count = 0, line_count = 0;
    char danger[MAX_ADDIT_FILES][ADDIT_NAME_SIZE]{}, line[MAX_ADDIT_FILES][ADDIT_NAME_SIZE]{};
};

} // namespace chartfiles

// Fills both lists from "ADDIT\" and sets their counts; the ending is matched
// case-sensitively wherever the dot stands, a kind's files after the 30th are
// left out, and so are names that are no DOS names (longer than 12 characters,
// or holding a backslash); each one left out is named on the standard error
// stream.
void list_additional_files(chartfiles::AdditionalFileNames& names);

// Reads "ADDIT\" + name into entry index of the table, the name with it, and,
// when the centre lies in the chart window, draws the circle with its two marker
// rings. A file that cannot be opened ends the program.
void load_danger_circle(const chartview::ChartView& view, int index, const char* name, chartfiles::DangerTable& table);

// The additional part of a chart drawing: the listing, every danger circle into
// the table, then every line file (ESC ends only the line file being drawn).
// The cache forgets the line files no longer listed.
void draw_additional_chart_files(const chartview::ChartView& view, chartfiles::CoastCache& cache,
                                 chartfiles::DangerTable& dangers);
