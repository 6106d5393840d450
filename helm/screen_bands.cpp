/*
 * Keeps a copy of the last composed screen and compares each new one with it row by row, so that
 * just the span from the first to the last changed row need be sent. look must run before
 * band_message is given screen() and colours(), which hold what it last saw.
 */
#include "helm/screen_bands.h"

#include <algorithm>
#include <cstring>

#include "platform/display.h"
#include "platform/framebuffer.h"
#include "platform/png_file.h"
#include "platform/screen_palette.h"

namespace helm {

void RowRange::add(RowRange other) {
    if (other.empty()) return;
    // The empty range's own 1 and 0 must not enter the minimum and maximum: row 50 added to it
    // would give 1-50.
    if (empty()) {
        *this = other;
        return;
    }
    top = std::min(top, other.top);
    bottom = std::max(bottom, other.bottom);
}

RowRange all_rows() { return {0, platform::SCREEN_HEIGHT - 1}; }

RowRange ScreenWatch::look() {
    std::vector<uint8_t> now = platform::compose_screen(platform::ScreenView::as_seen);
    const std::array<uint32_t, 16>& colours = platform::shown_colours();
    // The bytes are palette indices, so a new palette changes the picture without changing them.
    bool whole = screen_.size() != now.size() || colours != colours_;
    colours_ = colours;
    RowRange changed;
    if (whole) {
        changed = all_rows();
    } else {
        const size_t width = platform::SCREEN_WIDTH;
        for (int y = 0; y < platform::SCREEN_HEIGHT; ++y)
            if (std::memcmp(now.data() + size_t(y) * width, screen_.data() + size_t(y) * width, width) != 0)
                changed.add({y, y});
    }
    screen_ = std::move(now);
    return changed;
}

std::string band_message(const std::vector<uint8_t>& screen, const std::array<uint32_t, 16>& colours, RowRange rows) {
    const uint8_t* first = screen.data() + size_t(rows.top) * platform::SCREEN_WIDTH;
    std::string png = platform::encode_indexed_png(first, platform::SCREEN_WIDTH, rows.bottom - rows.top + 1, colours);
    std::string message = "P";
    // Row 300 goes as the bytes 1 and 44.
    message += char(rows.top >> 8);
    message += char(rows.top & 0xFF);
    return message + png;
}

} // namespace helm
