#pragma once
// One character's glyph painted into 8-bit palette pixels, for the console and
// the overlay layers: ink in the foreground colour, the rest of the cells in the
// background colour.
#include <cstdint>
#include <string_view>

namespace platform {

// pitch: pixels from one row to the next. A two-byte character covers two cells.
void paint_glyph(uint8_t* top_left, int pitch, int width_cells, const uint16_t* rows16, const uint8_t* rows8,
                 uint8_t foreground, uint8_t background);

// Calls paint(column, width_cells, rows16, rows8) for each character of a code
// page 932 text, columns counted in cells from 0.
template <typename Paint>
void for_each_glyph(std::string_view cp932, Paint paint);

} // namespace platform

#include "platform/console.h"
#include "platform/font_cp932.h"

template <typename Paint>
void platform::for_each_glyph(std::string_view cp932, Paint paint) {
    int column = 0;
    for (size_t i = 0; i < cp932.size(); ++i) {
        auto b = uint8_t(cp932[i]);
        if (is_sjis_lead_byte(b) && i + 1 < cp932.size() && is_sjis_trail_byte(uint8_t(cp932[i + 1]))) {
            paint(column, 2, glyph_double_byte(b, uint8_t(cp932[++i])), nullptr);
            column += 2;
        } else {
            paint(column, 1, nullptr, glyph_single_byte(b));
            column += 1;
        }
    }
}
