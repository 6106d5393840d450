/*
 * Scales the picture through two tables, one for columns and one for rows, that give each output
 * pixel its source index and the weight of the next source pixel. set_size() must build them
 * before the other calls; rows_for() then turns changed screen rows into picture rows, which
 * draw_rows() paints.
 */
#include "platform/picture_scaler.h"

#include <algorithm>
#include <cmath>

#include "platform/framebuffer.h"

namespace platform {
namespace {

// Red and blue are weighted together in one word, the gap between them taking the fraction bits.
// The weights add up to 256, so nothing overflows, and frac = 256 gives exactly b. Alpha is forced
// to opaque.
inline uint32_t blend(uint32_t a, uint32_t b, uint32_t frac) {
    uint32_t rb = ((a & 0xFF00FF) * (256 - frac) + (b & 0xFF00FF) * frac) >> 8;
    uint32_t g = ((a & 0x00FF00) * (256 - frac) + (b & 0x00FF00) * frac) >> 8;
    return 0xFF000000u | (rb & 0xFF00FF) | (g & 0x00FF00);
}

} // namespace

std::vector<PictureScaler::Tap> PictureScaler::taps(int size, int source_size, bool smooth) {
    std::vector<Tap> t(size_t(std::max(size, 0)));
    for (int i = 0; i < size; ++i) {
        if (!smooth) {
            t[size_t(i)] = {int(int64_t(i) * source_size / size), 0};
            continue;
        }
        // The centre of picture pixel i, in source pixels.
        double s = (i + 0.5) * source_size / size - 0.5;
        s = std::clamp(s, 0.0, double(source_size - 1));
        // Stopping one short keeps index + 1 inside the source: the last position, 639 of 640,
        // becomes index 638 with weight 256.
        int index = std::min(int(s), source_size - 2);
        t[size_t(i)] = {index, uint16_t(std::lround((s - index) * 256))};
    }
    return t;
}

void PictureScaler::set_size(int width, int height, bool smooth) {
    width_ = width;
    height_ = height;
    // 1280 x 960 gives 2; a size that is no equal whole multiple both ways gives 0 and goes
    // through the tables.
    factor_ = !smooth && width == SCREEN_WIDTH * (width / SCREEN_WIDTH) &&
                      height * SCREEN_WIDTH == width * SCREEN_HEIGHT
                  ? width / SCREEN_WIDTH
                  : 0;
    columns_ = taps(width, SCREEN_WIDTH, smooth);
    rows_ = taps(height, SCREEN_HEIGHT, smooth);
}

PictureScaler::Rows PictureScaler::rows_for(int first_screen_row, int last_screen_row) const {
    Rows r{height_, -1};
    for (int y = 0; y < height_; ++y) {
        const Tap& t = rows_[size_t(y)];
        // Indexes never decrease down the table, so no later row can match.
        if (t.index > last_screen_row) break;
        // A blended row also reads the source row after its index. At 720 smooth rows, screen row
        // 10 affects picture rows 14 to 16.
        if (t.index + (t.frac > 0) < first_screen_row) continue;
        r.first = std::min(r.first, y);
        r.last = y;
    }
    return r;
}

void PictureScaler::draw_rows(const uint32_t* source, int first, int last, uint32_t* out, int out_pitch) const {
    for (int y = first; y <= last; ++y) {
        const Tap& ty = rows_[size_t(y)];
        const uint32_t* upper = source + size_t(ty.index) * SCREEN_WIDTH;
        const uint32_t* lower = ty.frac ? upper + SCREEN_WIDTH : upper;
        uint32_t* dst = out + size_t(y - first) * size_t(out_pitch);
        // Only a row drawn in this same call may be copied, hence y > first.
        if (y > first && ty.frac == 0 && rows_[size_t(y - 1)].frac == 0 && rows_[size_t(y - 1)].index == ty.index) {
            std::copy(dst - out_pitch, dst - out_pitch + width_, dst); // a repeated row
            continue;
        }
        if (factor_ > 0) { // a whole multiple: each pixel factor_ times
            uint32_t* d = dst;
            for (int x = 0; x < SCREEN_WIDTH; ++x)
                for (int k = 0; k < factor_; ++k) *d++ = upper[x];
            continue;
        }
        for (int x = 0; x < width_; ++x) {
            const Tap& tx = columns_[size_t(x)];
            uint32_t top = upper[tx.index], bottom = lower[tx.index];
            if (tx.frac) {
                top = blend(top, upper[tx.index + 1], tx.frac);
                bottom = blend(bottom, lower[tx.index + 1], tx.frac);
            }
            dst[x] = ty.frac ? blend(top, bottom, ty.frac) : top;
        }
    }
}

} // namespace platform
