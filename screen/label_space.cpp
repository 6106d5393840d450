/*
 * Overlay texts and boxes are kept apart first come, first served: each box taken stays on the
 * list, and a later one is tested against the whole of it.
 */
#include "screen/label_space.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/overlay.h"

PixelBox text_box(int x, int y, std::string_view cp932) {
    return {x, y, x + int(cp932.size()) * platform::CELL_WIDTH, y + platform::CELL_HEIGHT};
}

bool LabelSpace::fits(const PixelBox& b) const {
    if (b.left < area_.left || b.top < area_.top || b.right > area_.right || b.bottom > area_.bottom) return false;
    // GAP widens both sides of each comparison, and equality is clear: beside a box ending at x =
    // 40 a text may start at 44 but not 43.
    return std::none_of(taken_.begin(), taken_.end(), [&](const PixelBox& t) {
        return b.left < t.right + GAP && t.left < b.right + GAP && b.top < t.bottom + GAP && t.top < b.bottom + GAP;
    });
}

void LabelSpace::take_texts_of(const platform::OverlayPlane& plane) {
    for (const platform::OverlayText& t : plane.texts()) take({t.x, t.y, t.x + t.width, t.y + platform::CELL_HEIGHT});
}

bool LabelSpace::put_text(platform::OverlayPlane& plane, int x, int y, std::string_view cp932, uint8_t foreground,
                          uint8_t background) {
    PixelBox box = text_box(x, y, cp932);
    if (!fits(box)) return false;
    plane.put_text(x, y, cp932, foreground, background);
    take(box);
    return true;
}
