#pragma once
// Room on the chart for the overlays' texts and boxes, so that none covers
// another: a text goes only where it lies inside the area and clear of every
// box taken before it, or not at all.
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {
class OverlayPlane;
}

struct PixelBox {
    int left, top, right, bottom; // right and bottom exclusive
};

// The box a code page 932 text covers with its top-left corner at (x, y): one
// cell per byte, as a two-byte character takes two cells.
PixelBox text_box(int x, int y, std::string_view cp932);

class LabelSpace {
public:
    explicit LabelSpace(PixelBox area) : area_(area) {}

    const PixelBox& area() const { return area_; }

    // Inside the area, and a gap of pixels apart from every box taken.
    bool fits(const PixelBox& box) const;
    void take(const PixelBox& box) { taken_.push_back(box); }
    // The boxes of the texts a layer shows.
    void take_texts_of(const platform::OverlayPlane& plane);
    // Puts the text (on its background) where it fits and takes its box; false: left out.
    bool put_text(platform::OverlayPlane& plane, int x, int y, std::string_view cp932, uint8_t foreground,
                  uint8_t background);

    static constexpr int GAP = 4;

private:
    PixelBox area_;
    std::vector<PixelBox> taken_;
};
