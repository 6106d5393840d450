/*
 * Hands each call to the platform's mouse driver and turns the button state that comes back into
 * flags the caller keeps between reads.
 */
#include "screen/mouse.h"

#include "platform/mouse_driver.h"

int mouse_reset() {
    platform::mouse_driver_reset();
    return -1;
}

void mouse_show() { platform::mouse_driver_show(); }

void mouse_hide() { platform::mouse_driver_hide(); }

void mouse_set_window(int x_min, int x_max, int y_min, int y_max) {
    platform::mouse_driver_set_x_range(x_min, x_max);
    platform::mouse_driver_set_y_range(y_min, y_max);
}

void mouse_set_position(int x, int y) { platform::mouse_driver_set_position(x, y); }

void mouse_read(int& x, int& y, int& left, int& right, int& click_latch) {
    platform::MousePosition m = platform::mouse_driver_take_state();
    x = m.x;
    y = m.y;
    switch (m.buttons) {
    case 0:
        left = 0;
        right = 0;
        // No other case touches the latch, so sliding from the left button to the right without a
        // read that finds both up still counts as the click already handled.
        click_latch = 0;
        break;
    case 1:
        left = 1;
        right = 0;
        break;
    case 2:
        left = 0;
        right = 1;
        break;
    default: break; // both buttons, or a third one: nothing the callers see changes
    }
}

int mouse_read_wheel(int& x, int& y) {
    platform::MousePosition m = platform::mouse_driver_read();
    x = m.x;
    y = m.y;
    return platform::mouse_driver_take_wheel();
}
