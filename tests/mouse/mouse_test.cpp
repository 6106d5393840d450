// The six mouse operations over the platform's driver: flags and latch, the
// show/hide counter, confinement, placing the pointer, the cursor over the screen.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/display.h"
#include "platform/framebuffer.h"
#include "platform/mouse_driver.h"
#include "platform/reset_for_test.h"
#include "screen/mouse.h"

namespace {

struct Flags {
    int left, right, click_latch;
    bool operator==(const Flags&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Flags& f) {
    return o << "{left " << f.left << ", right " << f.right << ", latch " << f.click_latch << "}";
}

class Mouse : public ::testing::Test {
protected:
    void SetUp() override { platform::reset_for_test(); }
};

TEST_F(Mouse, ReadSetsTheFlagsByTheButtonsDown) {
    // Flags before the read, the buttons down, and the flags the read leaves.
    struct Case {
        Flags before;
        int buttons;
        Flags after;
    } cases[] = {
        {{1, 1, 1}, 0, {0, 0, 0}}, // no button: everything clears, the latch too
        {{0, 1, 1}, 1, {1, 0, 1}}, // left only: the latch is the caller's
        {{0, 0, 0}, 1, {1, 0, 0}},
        {{1, 0, 1}, 2, {0, 1, 1}}, // right only
        {{0, 0, 0}, 2, {0, 1, 0}},
        {{1, 0, 0}, 3, {1, 0, 0}}, // both: nothing changes, the latch is not released
        {{0, 1, 1}, 3, {0, 1, 1}},
        {{0, 0, 1}, 4, {0, 0, 1}}, // a third button alone: nothing changes either
        {{1, 0, 0}, 5, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        platform::mouse_driver_buttons_changed(c.buttons);
        Flags f = c.before;
        int x = -1, y = -1;
        mouse_read(x, y, f.left, f.right, f.click_latch);
        EXPECT_EQ(f, c.after) << "buttons " << c.buttons << " from " << c.before;
        EXPECT_EQ(x, 320);
        EXPECT_EQ(y, 240);
        platform::mouse_driver_buttons_changed(0);
        platform::mouse_driver_take_state();
    }
}

TEST_F(Mouse, HeldButtonActsOnceAndAClickShorterThanOneReadIsNotLost) {
    int x, y, left = 0, right = 0, latch = 0, acted = 0;
    auto pass = [&] {
        mouse_read(x, y, left, right, latch);
        if (right == 1 && latch == 0) {
            ++acted;
            latch = 1;
        }
    };
    platform::mouse_driver_buttons_changed(2);
    pass();
    pass();
    pass();
    EXPECT_EQ(acted, 1) << "a held button acts once";
    platform::mouse_driver_buttons_changed(3); // the left joins: nothing changes
    pass();
    platform::mouse_driver_buttons_changed(2);
    pass();
    EXPECT_EQ(acted, 1) << "pressing both does not release the latch";
    platform::mouse_driver_buttons_changed(0);
    pass();
    EXPECT_EQ(latch, 0);
    // Pressed and released between two reads, as a touchpad tap arrives.
    platform::mouse_driver_buttons_changed(2);
    platform::mouse_driver_buttons_changed(0);
    pass();
    EXPECT_EQ(acted, 2);
    pass();
    EXPECT_EQ(latch, 0) << "the tap is seen once, then the button is up";
}

// A click while no screen shows the pointer (the one that brings the window to
// the front at the main menu) must not set the planner's departure later.
TEST_F(Mouse, AClickWhileTheCursorIsHiddenIsForgottenWhenItShows) {
    platform::mouse_driver_buttons_changed(1);
    platform::mouse_driver_buttons_changed(0);
    mouse_reset();
    mouse_show();
    int x = 0, y = 0, left = 0, right = 0, latch = 0;
    mouse_read(x, y, left, right, latch);
    EXPECT_EQ(left, 0);
    // A button still held when the cursor shows is down, as the hardware's is.
    platform::mouse_driver_buttons_changed(1);
    mouse_hide();
    mouse_show();
    mouse_read(x, y, left, right, latch);
    EXPECT_EQ(left, 1);
    platform::mouse_driver_buttons_changed(0);
}

TEST_F(Mouse, WheelNotchesAddUpUntilReadAtThePointerAndAResetForgetsThem) {
    int x = 0, y = 0;
    EXPECT_EQ(mouse_read_wheel(x, y), 0);
    platform::mouse_driver_pointer_moved(200, 100);
    platform::mouse_driver_wheel_turned(2);
    platform::mouse_driver_wheel_turned(-3);
    EXPECT_EQ(mouse_read_wheel(x, y), -1);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 100);
    EXPECT_EQ(mouse_read_wheel(x, y), 0) << "each notch is read once";
    platform::mouse_driver_wheel_turned(4);
    mouse_reset();
    EXPECT_EQ(mouse_read_wheel(x, y), 0);
}

TEST_F(Mouse, ShowHideCounterShowsOnlyWhenBalanced) {
    EXPECT_FALSE(platform::mouse_driver_cursor_visible()) << "a reset hides the cursor";
    mouse_show();
    EXPECT_TRUE(platform::mouse_driver_cursor_visible());
    mouse_show(); // a show beyond visible does not count
    mouse_hide();
    EXPECT_FALSE(platform::mouse_driver_cursor_visible());
    mouse_hide();
    mouse_show();
    EXPECT_FALSE(platform::mouse_driver_cursor_visible()) << "two hides need two shows";
    mouse_show();
    EXPECT_TRUE(platform::mouse_driver_cursor_visible());
    EXPECT_EQ(mouse_reset(), -1) << "the driver is present";
    EXPECT_FALSE(platform::mouse_driver_cursor_visible());
}

std::vector<std::pair<int, int>> warps;
void record_warp(int x, int y) { warps.push_back({x, y}); }

TEST_F(Mouse, WindowConfinesEveryPositionAndSetPositionMovesThePointerSeen) {
    warps.clear();
    platform::set_pointer_warp(record_warp);
    mouse_set_window(169, 633, 19, 444);
    int x, y, l = 0, r = 0, latch = 0;
    mouse_read(x, y, l, r, latch);
    EXPECT_EQ(x, 320) << "the centre is already inside";
    struct Case {
        int to_x, to_y, x, y;
    } moves[] = {{0, 0, 169, 19}, {639, 479, 633, 444}, {400, 10, 400, 19}, {100, 300, 169, 300}, {500, 200, 500, 200}};
    for (const Case& m : moves) {
        platform::mouse_driver_pointer_moved(m.to_x, m.to_y);
        mouse_read(x, y, l, r, latch);
        EXPECT_EQ(x, m.x) << m.to_x << "," << m.to_y;
        EXPECT_EQ(y, m.y) << m.to_x << "," << m.to_y;
    }
    mouse_set_position(401, 10);
    mouse_read(x, y, l, r, latch);
    EXPECT_EQ(x, 401);
    EXPECT_EQ(y, 19);
    ASSERT_EQ(warps.size(), 1u);
    EXPECT_EQ(warps[0], std::make_pair(401, 19)) << "the pointer the user sees goes where the driver put it";
    // A reset frees the whole screen again and centres the cursor.
    mouse_reset();
    platform::mouse_driver_pointer_moved(5, 470);
    mouse_read(x, y, l, r, latch);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 470);
}

TEST_F(Mouse, ResetLeavesAHeldButtonDown) {
    platform::mouse_driver_buttons_changed(1);
    mouse_reset();
    int x, y, l = 0, r = 0, latch = 1;
    mouse_read(x, y, l, r, latch);
    EXPECT_EQ(l, 1);
    EXPECT_EQ(latch, 1) << "the click that is still held must not act again";
}

TEST_F(Mouse, CursorIsTheClassicArrowDrawnOverTheScreenNotIntoIt) {
    auto& fb = platform::framebuffer();
    fb.pixels.fill(1);
    mouse_show();
    mouse_set_position(300, 200);
    std::vector<uint8_t> screen = platform::compose_screen();
    auto at = [&](int x, int y) { return int(screen[size_t(y) * 640 + size_t(x)]); };
    // Black outline, white inside, the hot spot at the tip; the rest shows through.
    const char* const arrow[16] = {
        "XX", "X.X", "X..X", "X...X", "X....X", "X.....X", "X......X", "X.......X",
        "X........X", "X.....XXXXX", "X..X..X", "X.XXX..X", "XX  X..X", "     X..X", "     X..X", "      XX",
    };
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 12; ++c) {
            char p = c < int(std::strlen(arrow[r])) ? arrow[r][c] : ' ';
            int want = p == 'X' ? 0 : p == '.' ? 15 : 1;
            EXPECT_EQ(at(300 + c, 200 + r), want) << "row " << r << " column " << c;
        }
    }
    for (uint8_t p : fb.pixels) ASSERT_EQ(p, 1) << "the cursor never enters the framebuffer";
    mouse_hide();
    screen = platform::compose_screen();
    EXPECT_EQ(at(300, 200), 1);
    fb.pixels.fill(0);
}

} // namespace
