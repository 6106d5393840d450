/*
 * Puts a display back end in place and flattens the picture layers into one array of palette
 * indexes. A headless start reads its whole script into memory before the back end is made from
 * it. Composing works on a copy, so the framebuffer itself never holds overlays or the cursor. A
 * screenshot is that same composition, written with the colours shown at that moment.
 */
#include "platform/display.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/backend.h"
#include "platform/framebuffer.h"
#include "platform/mouse_driver.h"
#include "platform/overlay.h"
#include "platform/png_file.h"
#include "platform/screen_palette.h"

namespace platform {

bool display_start(const DisplayOptions& options, std::string& error) {
    std::unique_ptr<Backend> b;
    if (options.headless) {
        std::string text;
        if (!options.script_path.empty()) {
            std::ifstream in(options.script_path, std::ios::binary);
            if (!in) {
                error = "cannot read the script " + options.script_path;
                return false;
            }
            std::ostringstream all;
            all << in.rdbuf();
            text = all.str();
        }
        b = make_headless_backend(text, options.script_path, error, options.clock);
    } else {
        b = make_window_backend(options.scale, options.fullscreen, error);
    }
    // The maker has left its reason in error; set_backend is not reached, so the current back end
    // stays as it was.
    if (!b) return false;
    set_backend(std::move(b));
    return true;
}

void display_shutdown() { set_backend(nullptr); }

void display_set_title_note(const std::string& note) {
    if (Backend* b = current_backend()) b->set_title_note(note);
}

void compose_screen(uint8_t* screen, ScreenView view) {
    const Framebuffer& fb = framebuffer();
    std::copy(fb.pixels.begin(), fb.pixels.end(), screen);
    if (view == ScreenView::as_seen) composite_overlays(screen);
    if (!mouse_driver_cursor_visible()) return;
    MousePosition m = mouse_driver_read();
    for (int r = 0; r < 16; ++r) {
        // A row of the shape ends at its NUL.
        for (int c = 0; MOUSE_CURSOR_SHAPE[r][c]; ++c) {
            int x = m.x + c, y = m.y + r;
            char p = MOUSE_CURSOR_SHAPE[r][c];
            // Blanks are transparent, and the cursor is clipped at the edges: with m.x at 635,
            // columns 0 to 4 are drawn and the rest dropped.
            if (p == ' ' || x < 0 || x >= SCREEN_WIDTH || y < 0 || y >= SCREEN_HEIGHT) continue;
            screen[size_t(y) * SCREEN_WIDTH + size_t(x)] = p == 'X' ? 0 : 15;
        }
    }
}

std::vector<uint8_t> compose_screen(ScreenView view) {
    std::vector<uint8_t> screen(size_t(SCREEN_WIDTH) * SCREEN_HEIGHT);
    compose_screen(screen.data(), view);
    return screen;
}

bool write_screenshot(const std::string& path, ScreenView view) {
    return write_indexed_png(path, compose_screen(view), SCREEN_WIDTH, SCREEN_HEIGHT, shown_colours());
}

} // namespace platform
