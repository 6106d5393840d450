/*
 * Drawing calls write palette bytes into a layer's own plane, clipped to the screen, and set the
 * framebuffer's dirty flag so that the next presentation picks them up. Compositing later copies
 * the bytes that are not CLEAR over the screen, plane by plane. Each plane tracks the span of rows
 * touched since it was last cleared, which bounds both compositing and clearing. Beside the pixels
 * it keeps a list of texts, which text drawing, rectangle fills and clearing update but single
 * pixels do not.
 */
#include "platform/overlay.h"

#include <algorithm>
#include <tuple>

#include "platform/console.h"
#include "platform/glyph_paint.h"
#include "platform/text_encoding.h"

namespace platform {
namespace {

std::array<OverlayPlane, OVERLAY_LAYER_COUNT>& planes() {
    static std::array<OverlayPlane, OVERLAY_LAYER_COUNT> p;
    return p;
}

// The display presents only when the framebuffer's flag says the picture changed.
void picture_changed() { framebuffer().dirty = true; }

} // namespace

// Callers must clip y to the screen first, as nothing is checked here. Asking for a row already
// widens the touched span, so a row must be fetched through here before it is written, or
// composite() and clear() would pass over it. A new plane is filled with CLEAR because 0 is a
// colour that would be painted.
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
    // Clipping works on the edges: x = -10 with width 30 fills columns 0 to 19.
    int x0 = std::max(x, 0), x1 = std::min(x + width, SCREEN_WIDTH);
    int y0 = std::max(y, 0), y1 = std::min(y + height, SCREEN_HEIGHT);
    if (x0 >= x1 || y0 >= y1) return;
    for (int r = y0; r < y1; ++r) std::fill(row(r) + x0, row(r) + x1, colour);
    // The unclipped rectangle is passed on, so a text that overhangs the screen's edge is still
    // matched by a fill that covers it all.
    forget_texts_within(x, y, x + width, y + height);
    picture_changed();
}

void OverlayPlane::clear_rect(int x, int y, int width, int height) {
    if (!pixels_) return; // nothing was ever drawn
    // Filling with CLEAR makes the pixels transparent again; the touched span stays as wide as it
    // was.
    fill_rect(x, y, width, height, CLEAR);
}

void OverlayPlane::put_text(int x, int y, std::string_view cp932, uint8_t foreground, uint8_t background) {
    int cells = 0;
    // Painted into a cell-sized scratch first, so that text reaching past an edge is clipped.
    for_each_glyph(cp932, [&](int column, int width_cells, const uint16_t* rows16, const uint8_t* rows8) {
        // Set before any clipping, so the width remembered below counts the cells that fall
        // outside the screen too.
        cells = column + width_cells;
        uint8_t cell[CELL_HEIGHT][2 * CELL_WIDTH];
        const int width = width_cells * CELL_WIDTH;
        paint_glyph(&cell[0][0], 2 * CELL_WIDTH, width_cells, rows16, rows8, foreground, background);
        // A row of the cell at a time: readouts are written at every renewal.
        const int left = x + column * CELL_WIDTH;
        // The glyph's own columns that land on the screen: a single cell at left = -4 copies
        // columns 4 to 7, one at left = 636 copies columns 0 to 3.
        const int first = std::max(0, -left), last = std::min(width, SCREEN_WIDTH - left);
        if (first >= last) return;
        for (int r = 0; r < CELL_HEIGHT; ++r) {
            if (y + r < 0 || y + r >= SCREEN_HEIGHT) continue;
            std::copy(&cell[r][first], &cell[r][last], row(y + r) + left + first);
        }
        picture_changed();
    });
    remember_text(x, y, cells * CELL_WIDTH, CELL_HEIGHT, cp932);
}

void OverlayPlane::put_scaled_text(int x, int y, std::string_view cp932, int scale, uint8_t foreground,
                                   uint8_t background) {
    int cells = 0;
    for_each_glyph(cp932, [&](int column, int width_cells, const uint16_t* rows16, const uint8_t* rows8) {
        cells = column + width_cells;
        uint8_t cell[CELL_HEIGHT][2 * CELL_WIDTH];
        paint_glyph(&cell[0][0], 2 * CELL_WIDTH, width_cells, rows16, rows8, foreground, background);
        const int left = x + column * CELL_WIDTH * scale;
        // Walks the enlarged pixels and divides back to find the source: at scale 3 a single cell
        // covers 24 x 48 pixels, and rows 0 to 2 all read glyph row 0.
        for (int r = 0; r < CELL_HEIGHT * scale; ++r) {
            int py = y + r;
            if (py < 0 || py >= SCREEN_HEIGHT) continue;
            uint8_t* dst = row(py);
            for (int c = 0; c < width_cells * CELL_WIDTH * scale; ++c)
                if (left + c >= 0 && left + c < SCREEN_WIDTH) dst[left + c] = cell[r / scale][c / scale];
        }
        picture_changed();
    });
    remember_text(x, y, cells * CELL_WIDTH * scale, CELL_HEIGHT * scale, cp932);
}

void OverlayPlane::remember_text(int x, int y, int width, int height, std::string_view cp932) {
    if (x >= SCREEN_WIDTH || x + width <= 0 || y >= SCREEN_HEIGHT || y + height <= 0) return;
    // Older texts go first, so a readout redrawn in place replaces its entry instead of piling up,
    // and a text of blanks removes what it covers without adding an entry. A longer text that is
    // only partly covered stays listed.
    forget_texts_within(x, y, x + width, y + height);
    if (cp932.find_first_not_of(' ') != std::string_view::npos)
        texts_.push_back({x, y, width, std::string(cp932), height});
}

// Texts wholly inside the rectangle (right and bottom exclusive) no longer show.
void OverlayPlane::forget_texts_within(int left, int top, int right, int bottom) {
    std::erase_if(texts_, [&](const OverlayText& t) {
        return t.x >= left && t.x + t.width <= right && t.y >= top && t.y + t.height <= bottom;
    });
}

void OverlayPlane::clear() {
    texts_.clear();
    // An empty span means no row was touched, so pixels_ may still be null and the picture has not
    // changed.
    if (last_row_ < first_row_) return;
    std::fill(pixels_->begin() + ptrdiff_t(first_row_) * SCREEN_WIDTH,
              pixels_->begin() + ptrdiff_t(last_row_ + 1) * SCREEN_WIDTH, CLEAR);
    // Back to the empty span, from which the min and max in row() start afresh.
    first_row_ = SCREEN_HEIGHT;
    last_row_ = -1;
    picture_changed();
}

// For an untouched plane the span runs from SCREEN_HEIGHT to -1, so the loop never reaches the
// null pixels_. Colour 0xFF cannot be shown from a plane, since it counts as transparent.
void OverlayPlane::composite(uint8_t* screen) const {
    for (int y = first_row_; y <= last_row_; ++y) {
        const uint8_t* src = pixels_->data() + size_t(y) * SCREEN_WIDTH;
        uint8_t* dst = screen + size_t(y) * SCREEN_WIDTH;
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            if (src[x] != CLEAR) dst[x] = src[x];
    }
}

OverlayPlane& overlay(OverlayLayer layer) { return planes()[size_t(layer)]; }

// Array order is the stacking order: a later plane overwrites the pixels of those before it.
void composite_overlays(uint8_t* screen) {
    for (const OverlayPlane& p : planes()) p.composite(screen);
}

void overlays_clear() {
    for (OverlayPlane& p : planes()) p.clear();
}

std::string overlay_text_lines() {
    std::string lines;
    for (size_t layer = 0; layer < planes().size(); ++layer) {
        // Top to bottom, left to right, as the eye reads them; where they meet, the later drawn last.
        std::vector<OverlayText> texts = planes()[layer].texts();
        std::stable_sort(texts.begin(), texts.end(), [](const OverlayText& a, const OverlayText& b) {
            return std::tie(a.y, a.x) < std::tie(b.y, b.x);
        });
        for (const OverlayText& t : texts) {
            lines.append(OVERLAY_LAYER_NAMES[layer]);
            lines += " " + std::to_string(t.x) + " " + std::to_string(t.y) + " " + cp932_to_utf8(t.cp932) + "\n";
        }
    }
    return lines;
}

} // namespace platform
