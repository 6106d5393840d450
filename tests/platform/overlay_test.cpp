// Overlay layers: drawn over the screen, in their order, and never into it.
#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/framebuffer.h"
#include "platform/mouse_driver.h"
#include "platform/overlay.h"

namespace {

using platform::OverlayLayer;
using platform::SCREEN_WIDTH;

// Rows follow one another, one byte a pixel. Neither coordinate is checked: x = SCREEN_WIDTH would
// read the first pixel of the next row.
uint8_t at(const std::vector<uint8_t>& screen, int x, int y) { return screen[size_t(y) * SCREEN_WIDTH + size_t(x)]; }

// The framebuffer, the layers and the mouse driver are state of the whole process, so every test
// here starts by resetting them. The tests rely on it: an untouched pixel is expected to read 0.
class Overlay : public ::testing::Test {
protected:
    void SetUp() override {
        platform::framebuffer_clear();
        platform::overlays_clear();
        platform::mouse_driver_reset();
    }
    void TearDown() override { platform::overlays_clear(); }
};

TEST_F(Overlay, LayersStackInOrderOverTheFramebufferAndLeaveItAlone) {
    platform::framebuffer().pixels.fill(1);
    // The route covers 10 to 29 and own ship 20 to 39 in both directions, so 15 lies in the route
    // alone, 25 in both and 35 in own ship alone.
    platform::overlay(OverlayLayer::route).fill_rect(10, 10, 20, 20, 14);
    platform::overlay(OverlayLayer::own_ship).fill_rect(20, 20, 20, 20, 12);
    auto seen = platform::compose_screen();
    EXPECT_EQ(at(seen, 5, 5), 1);
    EXPECT_EQ(at(seen, 15, 15), 14);
    EXPECT_EQ(at(seen, 25, 25), 12) << "own ship over the route";
    EXPECT_EQ(at(seen, 35, 35), 12);
    auto chart = platform::compose_screen(platform::ScreenView::without_overlays);
    EXPECT_EQ(chart, std::vector<uint8_t>(chart.size(), 1));
    for (uint8_t p : platform::framebuffer().pixels) ASSERT_EQ(p, 1) << "an overlay reached the framebuffer";

    platform::overlay(OverlayLayer::own_ship).clear();
    seen = platform::compose_screen();
    EXPECT_EQ(at(seen, 25, 25), 14) << "clearing one layer leaves the others";
    // No other layer covers this pixel, so the framebuffer's 1 shows through again.
    EXPECT_EQ(at(seen, 35, 35), 1);
}

TEST_F(Overlay, ClearingARectangleLeavesTheRestOfTheLayerAndItsTexts) {
    auto& route = platform::overlay(OverlayLayer::route);
    route.clear_rect(0, 0, SCREEN_WIDTH, 480); // a layer never drawn on stays without pixels
    route.fill_rect(0, 0, 200, 100, 14);
    route.put_text(0, 80, "panel", 15, 0);
    route.put_text(168, 40, "chart", 15, 0);
    route.put_text(120, 20, "across", 15, 0);
    // The corner of the cleared area is tested from both sides: (167, 17) keeps the fill and (168,
    // 18) loses it. The text "chart" starts at x = 168 and lies wholly inside, so it leaves the
    // list.
    route.clear_rect(168, 18, 467, 428);
    auto seen = platform::compose_screen();
    EXPECT_EQ(at(seen, 167, 17), 14);
    EXPECT_EQ(at(seen, 168, 18), 0);
    EXPECT_EQ(at(seen, 199, 99), 0);
    EXPECT_EQ(platform::overlay_text_lines(), "route 120 20 across\nroute 0 80 panel\n")
        << "a text inside in part is listed whole";
}

TEST_F(Overlay, TheMouseCursorStandsOverEveryLayer) {
    platform::overlay(OverlayLayer::simulation_mark).fill_rect(0, 0, 100, 100, 4);
    platform::mouse_driver_show();
    platform::mouse_driver_set_position(50, 50);
    auto seen = platform::compose_screen();
    EXPECT_EQ(at(seen, 50, 50), 0) << "the cursor's black edge";
    EXPECT_EQ(at(seen, 51, 52), 15) << "the cursor's white inside";
    // This pixel is beyond the cursor but still within the mark, which shows that the cursor hides
    // no more than its own shape.
    EXPECT_EQ(at(seen, 70, 70), 4);
}

TEST_F(Overlay, TextIsPaintedInWholeCellsAndClippedAtTheScreensEdge) {
    auto& mark = platform::overlay(OverlayLayer::simulation_mark);
    mark.put_text(SCREEN_WIDTH - 16, 0, "SIM", 0, 15); // the M falls off the edge
    auto seen = platform::compose_screen();
    // Two cells of 8 x 16 pixels are counted. Whatever is not 15 counts as black, and the bare
    // framebuffer is 0 as well, so only the white majority proves that the paper was painted.
    int white = 0, black = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = SCREEN_WIDTH - 16; x < SCREEN_WIDTH; ++x) (at(seen, x, y) == 15 ? white : black) += 1;
    EXPECT_EQ(white + black, 256);
    EXPECT_GT(white, black) << "reverse video: ink black on white";
    EXPECT_GT(black, 10) << "the letters are there";
    EXPECT_EQ(at(seen, SCREEN_WIDTH - 17, 5), 0) << "nothing left of the text";
    EXPECT_EQ(at(seen, SCREEN_WIDTH - 8, 16), 0) << "nothing below the cells";
}

// Large figures: every pixel of a glyph as a square, the text listed as any other.
TEST_F(Overlay, ScaledTextIsTheGlyphBlownUpAndListedWhole) {
    auto& panel = platform::overlay(OverlayLayer::instruments);
    panel.put_text(0, 0, "8", 15, 0);
    auto small = platform::compose_screen();
    // Without this the small 8 would still stand in the list of texts compared below.
    panel.clear();
    panel.put_scaled_text(40, 100, "8\xDF", 3, 14, 1); // a digit and the half-width degree sign
    auto large = platform::compose_screen();
    // One cell at scale 3 is 24 x 48 pixels, and dividing by 3 leads back to the small glyph: x =
    // 7, y = 10 is compared with its pixel (2, 3). Ink 15 there must be 14 here, and paper must be
    // 1.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(at(large, 40 + x, 100 + y), at(small, x / 3, y / 3) == 15 ? 14 : 1) << x << "," << y;
    int degree_ink = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 24; x < 48; ++x) degree_ink += at(large, 40 + x, 100 + y) == 14;
    EXPECT_GT(degree_ink, 9 * 4) << "the degree sign after it, in squares of 3 x 3";
    // A glyph pixel becomes 9 pixels of ink, so any remainder would mean a square cut short or
    // overlapped.
    EXPECT_EQ(degree_ink % 9, 0);
    EXPECT_EQ(at(large, 40 + 48, 100), 0) << "nothing right of the two cells";
    EXPECT_EQ(at(large, 40, 100 + 48), 0) << "nothing below them";
    // The list is UTF-8 although the text was given in code page 932: the single byte DF comes out
    // as the three bytes EF BE 9F.
    EXPECT_EQ(platform::overlay_text_lines(), "instruments 40 100 8\xEF\xBE\x9F\n");
    panel.put_text(40, 116, "x", 15, 0); // inside the large text: it stays listed
    panel.fill_rect(40, 100, 48, 48, 0);
    EXPECT_EQ(platform::overlay_text_lines(), "") << "covered wholly";
}

// What scripted runs list: each layer's texts as they stand, bottom layer first,
// each layer's in reading order.
TEST_F(Overlay, TextsAreKeptUntilDrawnOverWhollyOrCleared) {
    auto& route = platform::overlay(OverlayLayer::route);
    auto& targets = platform::overlay(OverlayLayer::ais_targets);
    // Drawn first but listed last, since the order of the layers decides before the order of
    // drawing.
    targets.put_text(168, 0, "*** ALARM ***", 15, 4);
    route.put_text(0, 368, " DST     1.25 M", 15, 0);
    route.put_text(0, 352, " To B      1/2", 15, 0);
    route.put_text(0, 368, " DST     1.20 M", 15, 0); // the same row renewed
    route.put_text(4, 384, "\x82\xA0\xDF", 15, 0);    // code page 932: a hiragana and a half-width mark
    route.put_text(0, 400, "          ", 15, 0);      // blanks only: no text
    EXPECT_EQ(platform::overlay_text_lines(), "route 0 352  To B      1/2\n"
                                              "route 0 368  DST     1.20 M\n"
                                              "route 4 384 \xE3\x81\x82\xEF\xBE\x9F\n"
                                              "targets 168 0 *** ALARM ***\n");

    route.put_text(0, 352, "X", 15, 0);    // covers the start of a text only
    // The fill spans rows 360 to 399. The texts at 368 and 384 end within it and go, while those
    // at 352 reach down to row 367 and are covered only in their lower half, so they stay.
    route.fill_rect(0, 360, 160, 40, 0);   // covers two texts wholly
    route.put_text(80, 336, "above", 15, 0); // drawn last, read first
    targets.clear();
    EXPECT_EQ(platform::overlay_text_lines(), "route 80 336 above\n"
                                              "route 0 352  To B      1/2\n"
                                              "route 0 352 X\n");
    // A text off the screen shows nothing; one reaching past an edge is listed whole.
    route.clear();
    route.put_text(SCREEN_WIDTH, 0, "gone", 15, 0);
    route.put_text(SCREEN_WIDTH - 16, -8, "SIM", 15, 0);
    // The position is listed as it was given, not clipped: 640 - 16 = 624, and y stays -8.
    EXPECT_EQ(platform::overlay_text_lines(), "route 624 -8 SIM\n");
}

TEST_F(Overlay, ADrawingMarksTheScreenForPresenting) {
    platform::framebuffer().dirty = false;
    // Taken as a plain offset, column -1 of row 5 would be the last pixel of row 4, so x has to be
    // checked by itself.
    platform::overlay(OverlayLayer::ais_targets).put_pixel(-1, 5, 3);
    EXPECT_FALSE(platform::framebuffer().dirty) << "nothing drawn off the screen";
    platform::overlay(OverlayLayer::ais_targets).put_pixel(1, 5, 3);
    EXPECT_TRUE(platform::framebuffer().dirty);
    platform::framebuffer().dirty = false;
    // Taking pixels away changes the screen as much as drawing them, so a clear must raise the
    // flag too.
    platform::overlay(OverlayLayer::ais_targets).clear();
    EXPECT_TRUE(platform::framebuffer().dirty);
}

} // namespace
