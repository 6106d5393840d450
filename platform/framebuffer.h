#pragma once
// The 640 x 480 screen as palette indexes 0-15, shared by graphics and text.
#include <array>
#include <cstdint>

namespace platform {

constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 480;

struct Framebuffer {
    std::array<uint8_t, SCREEN_WIDTH * SCREEN_HEIGHT> pixels{};
    // Set by every writer; the display presents only when it is set.
    bool dirty = true;
};

Framebuffer& framebuffer();

// The palette indexes by the colours that mode 12h gives them.
namespace palette {
enum Colour : uint8_t {
    BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHT_GREY,
    DARK_GREY, LIGHT_BLUE, LIGHT_GREEN, LIGHT_CYAN, LIGHT_RED, LIGHT_MAGENTA, YELLOW, WHITE,
};
} // namespace palette

// The palette that mode 12h sets up, as 0xRRGGBB.
extern const std::array<uint32_t, 16> MODE12H_PALETTE;

void framebuffer_clear();

} // namespace platform
