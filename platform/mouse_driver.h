#pragma once
// The mouse driver's state, with the behaviour of the PC mouse interface: a
// show/hide counter, a confinement window, positions in 640 x 480 screen pixels.
// The display back ends feed it and draw its cursor over the screen.

namespace platform {

struct MousePosition {
    int x;
    int y;
    int buttons; // bit 0 left, bit 1 right
};

void mouse_driver_reset();
void mouse_driver_show();
void mouse_driver_hide();
void mouse_driver_set_x_range(int min, int max);
void mouse_driver_set_y_range(int min, int max);
void mouse_driver_set_position(int x, int y);
// Where the cursor is and which buttons are down, for the display.
MousePosition mouse_driver_read();
// The same for the program's reads: a button pressed since the last take counts
// as down even if it was released before, so that a click shorter than one idle
// wait (a touchpad tap delivers press and release together) is never lost.
MousePosition mouse_driver_take_state();
bool mouse_driver_cursor_visible();

// From the back ends: the pointer the user moves, in screen pixels, and the buttons.
void mouse_driver_pointer_moved(int x, int y);
void mouse_driver_buttons_changed(int buttons);
// The wheel turned by notches: away from the user positive, towards negative.
void mouse_driver_wheel_turned(int notches);
// The notches turned since the last take, away from the user positive.
int mouse_driver_take_wheel();

// A back end whose pointer must follow set_position registers how to move it.
void set_pointer_warp(void (*warp)(int x, int y));

// The mouse driver's classic arrow, 11 x 16: 'X' black, '.' white, ' ' clear;
// hot spot top-left.
extern const char* const MOUSE_CURSOR_SHAPE[16];

} // namespace platform
