#pragma once
// The 640 x 480 picture, as 0xAARRGGBB pixels, drawn at another size a band of
// rows at a time: a whole multiple repeats each pixel, any other size blends the
// four nearest pixels. A band comes out exactly as the same rows of a whole drawing,
// so only the rows that changed need drawing again.
#include <cstdint>
#include <vector>

#include "platform/picture_fit.h"

namespace platform {

class PictureScaler {
public:
    void set_size(int width, int height, bool smooth);
    int width() const { return width_; }
    int height() const { return height_; }

    struct Rows {
        int first, last; // inclusive; empty when first > last
    };
    // The picture rows whose pixels depend on screen rows first to last.
    Rows rows_for(int first_screen_row, int last_screen_row) const;

    // Draws picture rows first to last; row y goes to out + (y - first) * out_pitch
    // (pitch in pixels). source: the whole screen, SCREEN_WIDTH x SCREEN_HEIGHT.
    void draw_rows(const uint32_t* source, int first, int last, uint32_t* out, int out_pitch) const;

private:
    struct Tap {
        int index;      // first source pixel
        uint16_t frac;  // weight of the next one, 0-256
    };
    static std::vector<Tap> taps(int size, int source_size, bool smooth);
    int width_ = 0, height_ = 0;
    int factor_ = 0; // the whole multiple, or 0
    std::vector<Tap> columns_, rows_;
};

} // namespace platform
