/*
 * Picks a round length for the chart's present scale and draws it as a bar with its text.
 * scale_bar_length chooses the length and its wording, and a result of 0 pixels tells
 * draw_scale_bar to draw nothing. The box is tested and taken before any drawing, so the label
 * space must already hold whatever the bar has to avoid.
 */
#include "screen/scale_bar.h"

#include <algorithm>
#include <cmath>

#include "platform/console.h"
#include "platform/framebuffer.h"
#include "platform/overlay.h"
#include "screen/graphics.h"
#include "screen/label_space.h"

namespace {

constexpr long double WINDOW_FRACTION = 1.0L / 3;
constexpr long double MINUTES_PER_DEGREE = 60; // a minute of latitude is a nautical mile
// From 0.01 M (a harbour plan) to 100000 M (more than the earth).
constexpr int SMALLEST_POWER = -2, LARGEST_POWER = 5;
// Largest first, as the powers are: the search stops at the first length that fits, so this order
// makes it the longest.
constexpr int MANTISSAS[] = {5, 2, 1};

constexpr int PAD = 4;   // round the bar and its text inside the box
constexpr int TICK = 4;  // the end ticks rise this far above the bar
constexpr uint8_t BAR_COLOUR = platform::palette::WHITE;
constexpr uint8_t TEXT_COLOUR = platform::palette::LIGHT_GREY;
constexpr uint8_t BOX_COLOUR = platform::palette::BLACK;

// mantissa x 10^power written out exactly: "0.05", "0.5", "5", "500".
std::string round_length_text(int mantissa, int power) {
    std::string digits = std::to_string(mantissa);
    if (power >= 0) return digits + std::string(size_t(power), '0');
    return "0." + std::string(size_t(-power - 1), '0') + digits;
}

} // namespace

ScaleLength scale_bar_length(const chartview::ChartView& v) {
    const long double miles_per_pixel = (long double)v.lat_per_pixel * MINUTES_PER_DEGREE;
    // Written as a negated comparison so that a scale that is not a number is turned away along
    // with zero and negative ones.
    if (!(miles_per_pixel > 0) || !std::isfinite(double(miles_per_pixel))) return {};
    const long double longest = (v.win_right - v.win_left) * WINDOW_FRACTION;
    for (int power = LARGEST_POWER; power >= SMALLEST_POWER; --power) {
        const long double unit = power >= 0 ? std::pow(10.0L, power) : 1 / std::pow(10.0L, -power);
        for (int mantissa : MANTISSAS) {
            // At 0.1 M per pixel and a longest bar of 160 pixels, 50 M (500) and 20 M (200) are
            // too long, so 10 M is taken at 100 pixels.
            long double pixels = mantissa * unit / miles_per_pixel;
            if (pixels <= longest) return {round_length_text(mantissa, power), int(std::lround(double(pixels)))};
        }
    }
    return {};
}

void draw_scale_bar(platform::OverlayPlane& plane, LabelSpace& space, const chartview::ChartView& v) {
    const ScaleLength length = scale_bar_length(v);
    if (length.pixels == 0) return;
    const std::string text = length.miles + " M";
    const int text_width = int(text.size()) * platform::CELL_WIDTH;
    // The bar's last pixel is drawn too, hence the + 1: a length of 100 pixels covers 101.
    const int width = std::max(length.pixels + 1, text_width) + 2 * PAD;
    const int height = 1 + platform::CELL_HEIGHT + TICK + 2 + PAD / 2;
    const PixelBox& area = space.area();
    const PixelBox box = {area.left, area.bottom - height, area.left + width, area.bottom};
    if (!space.fits(box)) return;
    space.take(box);
    plane.fill_rect(box.left, box.top, width, height, BOX_COLOUR);
    const int left = box.left + PAD, right = left + length.pixels;
    const int bar = box.top + 1 + platform::CELL_HEIGHT + TICK; // the bar's upper row
    for (int row = bar; row <= bar + 1; ++row) draw_chart_line(plane, left, row, right, row, BAR_COLOUR);
    for (int x : {left, right}) draw_chart_line(plane, x, bar - TICK, x, bar, BAR_COLOUR);
    // Centred over the bar, but a text wider than a short bar starts at the padding instead of
    // running out of the box on the left.
    const int text_left = std::max(box.left + PAD, (left + right + 1 - text_width) / 2);
    plane.put_text(text_left, box.top + 1, text, TEXT_COLOUR, BOX_COLOUR);
}
