#include "platform/picture_fit.h"

#include <algorithm>

#include "platform/framebuffer.h"

namespace platform {
namespace {

// Area pixel a (from the picture's edge) shows screen pixel floor(a * screen / span).
int screen_at(int offset, int span, int screen, int area) {
    if (span <= 0) return 0;
    long long a = std::clamp<long long>(area - offset, 0, span - 1);
    return int(std::min<long long>(a * screen / span, screen - 1));
}

// The first area pixel that shows screen pixel s is ceil(s * span / screen).
int area_of(int offset, int span, int screen, int s) {
    auto first = [&](long long p) { return (p * span + screen - 1) / screen; };
    long long begin = first(s), end = std::max(begin + 1, first(s + 1));
    return offset + int(std::min<long long>((begin + end - 1) / 2, std::max(span - 1, 0)));
}

} // namespace

int whole_window_scale(int usable_width, int usable_height, int frame_width, int frame_height) {
    int by_width = (usable_width - frame_width) / SCREEN_WIDTH;
    int by_height = (usable_height - frame_height) / SCREEN_HEIGHT;
    return std::max(1, std::min(by_width, by_height));
}

PictureRect fit_picture(int area_width, int area_height) {
    PictureRect r;
    // The largest 4:3 size: as high as the area, unless that is wider than it.
    int height = std::min(area_height, area_width * SCREEN_HEIGHT / SCREEN_WIDTH);
    int factor = std::min(area_width / SCREEN_WIDTH, area_height / SCREEN_HEIGHT);
    if (factor >= 1 && factor * SCREEN_HEIGHT * 10 >= height * 9) {
        r.width = factor * SCREEN_WIDTH;
        r.height = factor * SCREEN_HEIGHT;
    } else {
        r.height = std::max(height, 1);
        r.width = std::max(r.height * SCREEN_WIDTH / SCREEN_HEIGHT, 1);
        r.smooth = true;
    }
    r.x = (area_width - r.width) / 2;
    r.y = (area_height - r.height) / 2;
    return r;
}

int screen_x_at(const PictureRect& p, int area_x) { return screen_at(p.x, p.width, SCREEN_WIDTH, area_x); }
int screen_y_at(const PictureRect& p, int area_y) { return screen_at(p.y, p.height, SCREEN_HEIGHT, area_y); }
int area_x_of(const PictureRect& p, int screen_x) { return area_of(p.x, p.width, SCREEN_WIDTH, screen_x); }
int area_y_of(const PictureRect& p, int screen_y) { return area_of(p.y, p.height, SCREEN_HEIGHT, screen_y); }

} // namespace platform
