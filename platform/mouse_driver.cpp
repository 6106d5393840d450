/*
 * Keeps one mouse state that the back ends write and the program reads. Every position, whether
 * from the user or the program, is clamped to the current window. Presses and wheel notches gather
 * until a take call clears them, and changes to the cursor mark the framebuffer dirty so that it
 * is drawn again.
 */
#include "platform/mouse_driver.h"

#include <algorithm>
#include <utility>

#include "platform/framebuffer.h"

namespace platform {
namespace {

struct Driver {
    int x = SCREEN_WIDTH / 2, y = SCREEN_HEIGHT / 2;
    int buttons = 0;
    int pressed_since_take = 0;
    int wheel_notches = 0; // since the last take
    int show_counter = -1; // the cursor shows while this is 0
    int x_min = 0, x_max = SCREEN_WIDTH - 1, y_min = 0, y_max = SCREEN_HEIGHT - 1;
    void (*warp)(int, int) = nullptr;
    void clamp() {
        x = std::clamp(x, x_min, x_max);
        y = std::clamp(y, y_min, y_max);
    }
};

Driver& driver() {
    static Driver d;
    return d;
}

void cursor_changed() { framebuffer().dirty = true; }

} // namespace

const char* const MOUSE_CURSOR_SHAPE[16] = {
    "XX         ", "X.X        ", "X..X       ", "X...X      ", "X....X     ", "X.....X    ",
    "X......X   ", "X.......X  ", "X........X ", "X.....XXXXX", "X..X..X    ", "X.XXX..X   ",
    "XX  X..X   ", "     X..X  ", "     X..X  ", "      XX   ",
};

void mouse_driver_reset() {
    Driver& d = driver();
    Driver fresh;
    // The buttons are the hardware's: a reset does not lift a finger off them.
    fresh.buttons = d.buttons;
    fresh.pressed_since_take = d.pressed_since_take;
    // The warp belongs to the back end that registered it, so it outlives a reset as well.
    fresh.warp = d.warp;
    d = fresh;
    cursor_changed();
}

void mouse_driver_show() {
    Driver& d = driver();
    // The counter stops at 0, so extra shows are not saved up. Hides do add up: from 0, two hides
    // give -2 and two shows are needed.
    if (d.show_counter < 0 && ++d.show_counter == 0) {
        // A click made while no screen showed the pointer (one that brought the
        // window to the front, say) is not one for the screen that shows it now.
        d.pressed_since_take = 0;
    }
    cursor_changed();
}

void mouse_driver_hide() {
    --driver().show_counter;
    cursor_changed();
}

void mouse_driver_set_x_range(int min, int max) {
    Driver& d = driver();
    // std::clamp requires the lower bound not to exceed the upper one.
    if (min > max) std::swap(min, max);
    d.x_min = min;
    d.x_max = max;
    d.clamp();
    cursor_changed();
}

void mouse_driver_set_y_range(int min, int max) {
    Driver& d = driver();
    if (min > max) std::swap(min, max);
    d.y_min = min;
    d.y_max = max;
    d.clamp();
    cursor_changed();
}

void mouse_driver_set_position(int x, int y) {
    Driver& d = driver();
    d.x = x;
    d.y = y;
    d.clamp();
    // Given the clamped position, so the real pointer lands where the driver says it is.
    if (d.warp) d.warp(d.x, d.y);
    cursor_changed();
}

MousePosition mouse_driver_read() {
    const Driver& d = driver();
    return {d.x, d.y, d.buttons};
}

MousePosition mouse_driver_take_state() {
    Driver& d = driver();
    // A left press and release between two takes leaves buttons 0 and pressed_since_take 1: this
    // take reports 1, the next 0.
    MousePosition m{d.x, d.y, d.buttons | d.pressed_since_take};
    d.pressed_since_take = 0;
    return m;
}

bool mouse_driver_cursor_visible() { return driver().show_counter == 0; }

void mouse_driver_pointer_moved(int x, int y) {
    Driver& d = driver();
    d.x = x;
    d.y = y;
    d.clamp();
    if (d.show_counter == 0) cursor_changed();
}

void mouse_driver_buttons_changed(int buttons) {
    Driver& d = driver();
    // Adds only the newly pressed bits: going from 1 to 3 adds 2, and a release adds nothing.
    d.pressed_since_take |= buttons & ~d.buttons;
    d.buttons = buttons;
}

void mouse_driver_wheel_turned(int notches) { driver().wheel_notches += notches; }

int mouse_driver_take_wheel() { return std::exchange(driver().wheel_notches, 0); }

void set_pointer_warp(void (*warp)(int x, int y)) { driver().warp = warp; }

} // namespace platform
