#pragma once
// The mouse with the PC mouse driver's six services: the driver draws the cursor
// over the screen; positions are in pixels of the 640 x 480 screen.

// Resets the driver: cursor hidden, centred, free over the whole screen. Returns
// the driver's status word, all ones (-1) when a driver is present.
int mouse_reset();
// The cursor shows when every hide has been matched by a show.
void mouse_show();
void mouse_hide();
// Confines the cursor to x_min <= x <= x_max, y_min <= y <= y_max.
void mouse_set_window(int x_min, int x_max, int y_min, int y_max);
void mouse_set_position(int x, int y);

// Stores the cursor position, then by the buttons down: none -> left = right =
// click_latch = 0; left only -> left = 1, right = 0; right only -> left = 0,
// right = 1; both (or a third button) -> the flags stay as they are. Callers act
// on a click only while click_latch is 0 and set it, so a held button acts once.
void mouse_read(int& x, int& y, int& left, int& right, int& click_latch);

// The wheel, as the wheel mouse drivers' extension gives it: the notches turned
// since the last read (away from the user positive) and where the pointer is.
int mouse_read_wheel(int& x, int& y);
