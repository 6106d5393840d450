#include "platform/reset_for_test.h"

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/disk_seam.h"
#include "platform/framebuffer.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/overlay.h"
#include "platform/screen_palette.h"

namespace platform {

void reset_for_test() {
    set_backend(nullptr);
    framebuffer_clear();
    overlays_clear();
    palette_reset();
    console_reset();
    key_clear();
    // The program's mouse reset keeps the buttons the hand holds down; a new
    // test starts with none, and no press left untaken from the last one.
    mouse_driver_buttons_changed(0);
    mouse_driver_take_state();
    set_pointer_warp(nullptr);
    mouse_driver_reset();
    clock_use_real();
    set_disk_seam({});
}

} // namespace platform
