#include "screen/grid_labels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <span>
#include <vector>

#include "chartview/grid_lines.h"
#include "platform/console.h"
#include "platform/framebuffer.h"
#include "platform/overlay.h"
#include "screen/label_space.h"
#include "screen/marks.h"

namespace {

constexpr long double TENTHS_PER_DEGREE = 600; // tenths of a minute
constexpr int64_t HALF_TURN = 180 * 600, FULL_TURN = 360 * 600;
constexpr const char* DEGREE = "\xDF"; // the screens' degree sign

constexpr int LABEL_SPACING = 2 * platform::CELL_WIDTH;
constexpr int BESIDE = 2; // a latitude's label off its line keeps this far from it
constexpr uint8_t TEXT_COLOUR = platform::palette::LIGHT_GREY;
constexpr uint8_t BACKGROUND = platform::palette::BLACK;

// Which lines are labelled: every n-th, at round values of the step's kind.
constexpr int DECIMAL_EVERY[] = {1, 2, 5, 10, 20, 50, 100};  // 0.1', 1', 1 deg lines
constexpr int SEXAGESIMAL_EVERY[] = {1, 2, 3, 6, 12, 18, 36}; // 10' and 10 deg lines

int64_t tenths_of(long double degrees) { return std::llround(double(degrees * TENTHS_PER_DEGREE)); }

// Degrees, minutes and (on a grid of tenths) the tenth, from whole tenths of a minute.
std::string degrees_minutes(int64_t tenths, int degree_digits, char hemisphere, float step) {
    char text[32];
    const long long degrees = tenths / 600, minutes = tenths % 600 / 10, tenth = tenths % 10;
    if (tenths_of(step) < 10)
        std::snprintf(text, sizeof text, "%0*lld%s%02lld.%lld'%c", degree_digits, degrees, DEGREE, minutes, tenth,
                      hemisphere);
    else
        std::snprintf(text, sizeof text, "%0*lld%s%02lld'%c", degree_digits, degrees, DEGREE, minutes, hemisphere);
    return text;
}

// The fewest lines apart for labels whose extent across the lines is `extent`
// pixels, on lines `apart` pixels apart, so that two cells stand between labels.
int label_interval(float step, long double apart, int extent) {
    const int64_t unit = tenths_of(step);
    std::span<const int> choices = unit == 100 || unit == 6000 ? std::span<const int>(SEXAGESIMAL_EVERY)
                                                               : std::span<const int>(DECIMAL_EVERY);
    for (int n : choices)
        if (n * apart >= extent + LABEL_SPACING) return n;
    return choices.back();
}

bool labelled(const chartview::GridLine& line, float step, int interval) {
    return std::llabs(std::llround(double(line.degrees / step))) % interval == 0;
}

// The first of the places that has room: on the line, else just below or above it.
void put_first_fitting(platform::OverlayPlane& plane, LabelSpace& space, std::initializer_list<ScreenPoint> places,
                       const std::string& text) {
    for (ScreenPoint p : places)
        if (space.put_text(plane, p.x, p.y, text, TEXT_COLOUR, BACKGROUND)) return;
}

} // namespace

std::string grid_latitude_label(long double degrees, float step) {
    int64_t tenths = tenths_of(degrees);
    return degrees_minutes(std::llabs(tenths), 2, tenths < 0 ? 'S' : 'N', step);
}

std::string grid_longitude_label(long double degrees, float step) {
    int64_t tenths = ((tenths_of(degrees) % FULL_TURN) + FULL_TURN) % FULL_TURN;
    if (tenths > HALF_TURN) return degrees_minutes(FULL_TURN - tenths, 3, 'W', step);
    return degrees_minutes(tenths, 3, 'E', step);
}

void draw_grid_labels(platform::OverlayPlane& plane, LabelSpace& space, const chartview::ChartView& v) {
    const chartview::ChartGrid grid = chartview::chart_grid(v);
    if (grid.step == 0) return;
    const float step = grid.step;

    std::vector<std::string> longitudes;
    int widest = 0;
    for (const chartview::GridLine& line : grid.longitudes) {
        longitudes.push_back(grid_longitude_label(line.degrees, step));
        widest = std::max(widest, int(longitudes.back().size()) * platform::CELL_WIDTH);
    }
    const PixelBox& area = space.area();
    int every = label_interval(step, step / (long double)v.lon_per_pixel, widest);
    for (size_t i = 0; i < grid.longitudes.size(); ++i) {
        const chartview::GridLine& line = grid.longitudes[i];
        if (!labelled(line, step, every)) continue;
        const int width = int(longitudes[i].size()) * platform::CELL_WIDTH;
        space.put_text(plane, int(line.pixel) - width / 2, area.top, longitudes[i], TEXT_COLOUR, BACKGROUND);
    }
    // The band is the longitudes': no latitude goes between them.
    space.take({area.left, area.top, area.right, area.top + platform::CELL_HEIGHT});

    every = label_interval(step, step / (long double)v.lat_per_pixel, platform::CELL_HEIGHT);
    for (const chartview::GridLine& line : grid.latitudes) {
        if (!labelled(line, step, every)) continue;
        const int row = int(line.pixel);
        put_first_fitting(plane, space, {{area.left, row - platform::CELL_HEIGHT / 2}, {area.left, row + BESIDE},
                                         {area.left, row - BESIDE - platform::CELL_HEIGHT}},
                          grid_latitude_label(line.degrees, step));
    }
}
