#pragma once
// Where the 640 x 480 picture stands in a window or on a whole screen, and which
// screen pixel a window pixel shows. Arithmetic only, for the window back end.

namespace platform {

// The largest whole factor whose window, frame included, fits the usable area
// of the display (the screen less its panels); at least 1.
int whole_window_scale(int usable_width, int usable_height, int frame_width, int frame_height);

struct PictureRect {
    int x = 0, y = 0;          // top-left corner in the area
    int width = 0, height = 0; // the picture's size there
    bool smooth = false;       // not a whole multiple: interpolated, not repeated
};

// The picture in an area of the given size (a window or a screen), centred:
// the largest 4:3 size that fits, as a whole multiple of 640 x 480 when that
// fills at least 90% of its height, else at that size, scaled smoothly.
PictureRect fit_picture(int area_width, int area_height);

// The screen pixel shown at an area pixel; outside the picture, the nearest edge pixel.
int screen_x_at(const PictureRect& picture, int area_x);
int screen_y_at(const PictureRect& picture, int area_y);

// The area pixel in the middle of those that show a screen pixel (where the
// pointer is put when the program moves it).
int area_x_of(const PictureRect& picture, int screen_x);
int area_y_of(const PictureRect& picture, int screen_y);

} // namespace platform
