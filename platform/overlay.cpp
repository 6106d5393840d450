#include "platform/overlay.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/glyph_paint.h"

namespace platform {
namespace {

std::array<OverlayPlane, OVERLAY_LAYER_COUNT>& planes() {
    static std::array<OverlayPlane, OVERLAY_LAYER_COUNT> p;
    return p;
}

// The display presents only when the framebuffer's flag says the picture changed.
void picture_changed() { framebuffer().dirty = true; }

} // namespace

uint8_t* OverlayPlane::row(int y) {
    if (!pixels_) {
        pixels_ = std::make_unique<std::array<uint8_t, SCREEN_WIDTH * SCREEN_HEIGHT>>();
        pixels_->fill(CLEAR);
    }
    first_row_ = std::min(first_row_, y);
    last_row_ = std::max(last_row_, y);
    return pixels_->data() + size_t(y) * SCREEN_WIDTH;
}

// Shapes reach a plane a pixel at a time, so the byte is written here directly.
void OverlayPlane::put_pixel(int x, int y, uint8_t colour) {
    if (x < 0 || x >= SCREEN_WIDTH || y < 0 || y >= SCREEN_HEIGHT) return;
    row(y)[x] = colour;
    picture_changed();
}

void OverlayPlane::fill_rect(int x, int y, int width, int height, uint8_t colour) {
    int x0 = std::max(x, 0), x1 = std::min(x + width, SCREEN_WIDTH);
    int y0 = std::max(y, 0), y1 = std::min(y + height, SCREEN_HEIGHT);
    if (x0 >= x1 || y0 >= y1) return;
    for (int r = y0; r < y1; ++r) std::fill(row(r) + x0, row(r) + x1, colour);
    picture_changed();
}

void OverlayPlane::put_text(int x, int y, std::string_view cp932, uint8_t foreground, uint8_t background) {
    // Painted into a cell-sized scratch first, so that text reaching past an edge is clipped.
    for_each_glyph(cp932, [&](int column, int width_cells, const uint16_t* rows16, const uint8_t* rows8) {
        uint8_t cell[CELL_HEIGHT][2 * CELL_WIDTH];
        const int width = width_cells * CELL_WIDTH;
        paint_glyph(&cell[0][0], 2 * CELL_WIDTH, width_cells, rows16, rows8, foreground, background);
        for (int r = 0; r < CELL_HEIGHT; ++r)
            for (int c = 0; c < width; ++c) put_pixel(x + column * CELL_WIDTH + c, y + r, cell[r][c]);
    });
}

void OverlayPlane::clear() {
    if (last_row_ < first_row_) return;
    std::fill(pixels_->begin() + ptrdiff_t(first_row_) * SCREEN_WIDTH,
              pixels_->begin() + ptrdiff_t(last_row_ + 1) * SCREEN_WIDTH, CLEAR);
    first_row_ = SCREEN_HEIGHT;
    last_row_ = -1;
    picture_changed();
}

void OverlayPlane::composite(uint8_t* screen) const {
    for (int y = first_row_; y <= last_row_; ++y) {
        const uint8_t* src = pixels_->data() + size_t(y) * SCREEN_WIDTH;
        uint8_t* dst = screen + size_t(y) * SCREEN_WIDTH;
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            if (src[x] != CLEAR) dst[x] = src[x];
    }
}

OverlayPlane& overlay(OverlayLayer layer) { return planes()[size_t(layer)]; }

void composite_overlays(uint8_t* screen) {
    for (const OverlayPlane& p : planes()) p.composite(screen);
}

void overlays_clear() {
    for (OverlayPlane& p : planes()) p.clear();
}

} // namespace platform
