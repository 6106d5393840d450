/*
 * Holds the program's single screen buffer, built on first use, and blanks it to palette index 0,
 * marking it dirty so that the blank screen is presented.
 */
#include "platform/framebuffer.h"

namespace platform {

const std::array<uint32_t, 16> MODE12H_PALETTE = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

Framebuffer& framebuffer() {
    static Framebuffer instance;
    return instance;
}

void framebuffer_clear() {
    Framebuffer& fb = framebuffer();
    fb.pixels.fill(0);
    fb.dirty = true;
}

} // namespace platform
