#pragma once
// Pictures over the screen that are not part of it. They are composited over the
// framebuffer when the screen is presented, as the mouse cursor is, so a screen's
// own drawing and erasing never meet them and the chart's pixels stay as drawn.
// Each feature draws into a layer of its own, in palette indexes, and clears only
// that layer; the layers stack in the order of OverlayLayer, the mouse cursor
// over all of them. Scripted `screenshot` shows them, `screenshot-chart` does not.
// Each layer also keeps the texts it shows, so that scripted runs can list them.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/framebuffer.h"

namespace platform {

// Bottom first.
enum class OverlayLayer {
    chart_aids, route, route_safety, chart_follow, ais_targets, instruments, own_ship, mob, alarms, simulation_mark
};
constexpr int OVERLAY_LAYER_COUNT = 10;
// How scripted runs name the layers when they list the overlays' texts.
constexpr std::array<std::string_view, OVERLAY_LAYER_COUNT> OVERLAY_LAYER_NAMES = {
    "chart_aids", "route", "safety", "follow", "targets", "instruments", "own_ship", "mob", "alarms", "simulation"};
static_assert(std::ranges::none_of(OVERLAY_LAYER_NAMES, [](std::string_view name) { return name.empty(); }),
              "every layer needs a name");

// A text a layer shows: its top-left pixel and its code page 932 bytes as drawn.
struct OverlayText {
    int x = 0, y = 0;
    int width = 0; // pixels
    std::string cp932;
    int height = CELL_HEIGHT; // pixels
};

class OverlayPlane {
public:
    // Pixels outside the screen are left out.
    void put_pixel(int x, int y, uint8_t colour);
    void fill_rect(int x, int y, int width, int height, uint8_t colour);
    // Code page 932 text in the console's 8 x 16 cells, its top-left corner at pixel (x, y).
    void put_text(int x, int y, std::string_view cp932, uint8_t foreground, uint8_t background);
    // The same glyphs with each pixel drawn as a square of scale x scale (2 to 4),
    // for figures to be read at a glance.
    void put_scaled_text(int x, int y, std::string_view cp932, int scale, uint8_t foreground, uint8_t background);
    void clear();
    // Clears a rectangle only, and forgets the texts wholly inside it.
    void clear_rect(int x, int y, int width, int height);
    // The texts on the layer, oldest first: a text drawn over wholly (by a text or
    // a filled rectangle) is gone, one of blanks only is none.
    const std::vector<OverlayText>& texts() const { return texts_; }
    // Paints the plane's pixels over a screen of SCREEN_WIDTH x SCREEN_HEIGHT palette indexes.
    void composite(uint8_t* screen) const;

private:
    static constexpr uint8_t CLEAR = 0xFF;
    uint8_t* row(int y);
    void forget_texts_within(int left, int top, int right, int bottom);
    void remember_text(int x, int y, int width, int height, std::string_view cp932);
    // Made at the first drawing: a layer that is never used costs nothing.
    std::unique_ptr<std::array<uint8_t, SCREEN_WIDTH * SCREEN_HEIGHT>> pixels_;
    int first_row_ = SCREEN_HEIGHT, last_row_ = -1; // the rows that may hold pixels
    std::vector<OverlayText> texts_;
};

OverlayPlane& overlay(OverlayLayer layer);

// Paints every layer over the screen, bottom first.
void composite_overlays(uint8_t* screen);

// Clears every layer (tests start from a bare screen).
void overlays_clear();

// Every layer's texts, bottom layer first and each layer's from the top left,
// one a line: the layer's name, the x and y of the text's top-left pixel and the
// text in UTF-8 as drawn (its blanks too), separated by single blanks.
std::string overlay_text_lines();

} // namespace platform
