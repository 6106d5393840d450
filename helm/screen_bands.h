#pragma once
// The screen as the window shows it (overlays and pointer included, in the
// palette shown: the pixels of a scripted screenshot), watched for the rows that
// change, and sent as bands of whole rows: a binary message of the letter P, the
// band's top row (two bytes, big-endian) and a palette PNG of the band.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace helm {

struct RowRange {
    int top = 1, bottom = 0; // inclusive; empty when bottom < top
    bool empty() const { return bottom < top; }
    void add(RowRange other);
};

RowRange all_rows();

class ScreenWatch {
public:
    // The rows changed since the last look: all at the first, and when the
    // palette changed (every pixel's colour did).
    RowRange look();
    const std::vector<uint8_t>& screen() const { return screen_; }
    const std::array<uint32_t, 16>& colours() const { return colours_; }

private:
    std::vector<uint8_t> screen_;
    std::array<uint32_t, 16> colours_{};
};

std::string band_message(const std::vector<uint8_t>& screen, const std::array<uint32_t, 16>& colours, RowRange rows);

} // namespace helm
