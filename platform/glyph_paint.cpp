/*
 * Expands each row of glyph bits into palette bytes, highest bit leftmost, overwriting every pixel
 * of the cells.
 */
#include "platform/glyph_paint.h"

#include "platform/console.h"

namespace platform {

void paint_glyph(uint8_t* top_left, int pitch, int width_cells, const uint16_t* rows16, const uint8_t* rows8,
                 uint8_t foreground, uint8_t background) {
    for (int r = 0; r < CELL_HEIGHT; ++r) {
        uint8_t* dst = top_left + r * pitch;
        if (width_cells == 2) {
            // A two-byte code without a glyph has null rows and comes out as plain background, 16
            // pixels wide.
            uint16_t bits = rows16 ? rows16[r] : 0;
            for (int x = 0; x < 16; ++x) dst[x] = (bits & (0x8000 >> x)) ? foreground : background;
        } else {
            uint8_t bits = rows8[r];
            for (int x = 0; x < 8; ++x) dst[x] = (bits & (0x80 >> x)) ? foreground : background;
        }
    }
}

} // namespace platform
