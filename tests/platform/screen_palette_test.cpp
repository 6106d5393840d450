// The three palettes, F5 and the automatic choice's timing.
#include "platform/screen_palette.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/framebuffer.h"
#include "platform/idle.h"
#include "platform/keyboard.h"
#include "platform/reset_for_test.h"
#include "tests/support/colour_rules.h"

namespace {

using platform::ScreenPalette;

// The tests reach the palette, the F5 switch, the key queue and the clock through free functions,
// so what one test sets could meet the next. Each test counts on starting from the day palette
// with F5 off. The chooser test also hands over a lambda that refers to its own locals, which must
// not be called once that test has ended.
class Palette : public ::testing::Test {
protected:
    void SetUp() override { platform::reset_for_test(); }
    void TearDown() override { platform::reset_for_test(); }
};

// A row's position is its colour index, so rows must not be reordered. Each dusk channel is three
// fifths of the day one: 0xAA (170) gives 0x66 (102), 0x55 (85) gives 0x33 (51) and 0xFF (255)
// gives 0x99 (153). The night colours follow no such ratio and are only pinned here.
TEST_F(Palette, EveryIndexHasItsColourInEachPalette) {
    struct Row {
        const char* name;
        uint32_t day, dusk, night;
    } rows[16] = {
        {"black", 0x000000, 0x000000, 0x000000},         {"blue", 0x0000AA, 0x000066, 0x381018},
        {"green", 0x00AA00, 0x006600, 0x403018},         {"cyan", 0x00AAAA, 0x006666, 0x482828},
        {"red", 0xAA0000, 0x660000, 0x680000},           {"magenta", 0xAA00AA, 0x660066, 0x600040},
        {"brown", 0xAA5500, 0x663300, 0x6C3000},         {"light grey", 0xAAAAAA, 0x666666, 0x504444},
        {"dark grey", 0x555555, 0x333333, 0x302828},     {"light blue", 0x5555FF, 0x333399, 0x6C3C64},
        {"light green", 0x55FF55, 0x339933, 0x64503E},   {"light cyan", 0x55FFFF, 0x339999, 0xA01410},
        {"light red", 0xFF5555, 0x993333, 0xB40000},     {"light magenta", 0xFF55FF, 0x993399, 0x981060},
        {"yellow", 0xFFFF55, 0x999933, 0x943A00},        {"white", 0xFFFFFF, 0x999999, 0x8A4238},
    };
    for (size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(platform::palette_colours(ScreenPalette::day)[i], rows[i].day) << rows[i].name;
        EXPECT_EQ(platform::palette_colours(ScreenPalette::dusk)[i], rows[i].dusk) << rows[i].name;
        EXPECT_EQ(platform::palette_colours(ScreenPalette::night)[i], rows[i].night) << rows[i].name;
    }
    EXPECT_EQ(platform::palette_colours(ScreenPalette::day), platform::MODE12H_PALETTE);
}

TEST_F(Palette, DuskIsDimmerThanDayAndNightIsDarkRedsAndGreys) {
    using test_support::relative_luminance;
    const auto& day = platform::palette_colours(ScreenPalette::day);
    const auto& dusk = platform::palette_colours(ScreenPalette::dusk);
    const auto& night = platform::palette_colours(ScreenPalette::night);
    double day_white = relative_luminance(day[platform::palette::WHITE]);
    // Day white must be exactly 1.0, as it is the scale for the night limit below.
    EXPECT_DOUBLE_EQ(day_white, 1.0);
    // Index 0 is left out: black is 0x000000 in all three palettes, so it can be neither dimmer
    // than by day nor brighter than nothing.
    for (size_t i = 1; i < 16; ++i) {
        EXPECT_LT(relative_luminance(dusk[i]), relative_luminance(day[i])) << i;
        EXPECT_TRUE(test_support::red_or_grey(night[i])) << i;
        EXPECT_LE(relative_luminance(night[i]), test_support::NIGHT_LUMINANCE_LIMIT * day_white) << i;
        EXPECT_GT(relative_luminance(night[i]), 0.0) << i << ": every colour stays visible";
    }
    // The text stays the brightest at night, above the coast and the chart's lines.
    for (size_t i = 0; i < 16; ++i) {
        // White cannot be darker than itself, and light red is exempt, so this test sets no order
        // between those two.
        if (i == platform::palette::WHITE || i == platform::palette::LIGHT_RED) continue;
        EXPECT_LT(relative_luminance(night[i]), relative_luminance(night[platform::palette::WHITE])) << i;
    }
}

TEST_F(Palette, F5CyclesWhenTurnedOnAndNeverReachesTheKeyQueue) {
    // Cleared first, so that the flag found set after the presses can only come from what happens
    // in this test.
    platform::framebuffer().dirty = false;
    platform::key_push_extended(platform::key_code::F5);
    EXPECT_EQ(platform::shown_palette(), ScreenPalette::day) << "off until the program turns it on";
    EXPECT_FALSE(platform::key_waiting());
    platform::set_palette_key(true);
    // Four presses go once round the three palettes and one step into the next round, which shows
    // that night leads back to day.
    ScreenPalette seen[4];
    for (ScreenPalette& p : seen) {
        platform::key_push_extended(platform::key_code::F5);
        p = platform::shown_palette();
    }
    EXPECT_EQ(seen[0], ScreenPalette::dusk);
    EXPECT_EQ(seen[1], ScreenPalette::night);
    EXPECT_EQ(seen[2], ScreenPalette::day);
    EXPECT_EQ(seen[3], ScreenPalette::dusk);
    EXPECT_FALSE(platform::key_waiting());
    EXPECT_TRUE(platform::framebuffer().dirty) << "the same indexes are presented in the new colours";
    // Addresses are compared, not colours: the shown colours are the dusk table itself, not a copy
    // of it.
    EXPECT_EQ(&platform::shown_colours(), &platform::palette_colours(ScreenPalette::dusk));
    platform::key_push_extended(platform::key_code::PAGE_UP);
    // An extended key takes two places in the queue, a 0 and then its code.
    EXPECT_EQ(platform::key_pop(), 0) << "other extended keys are queued as ever";
    EXPECT_EQ(platform::key_pop(), platform::key_code::PAGE_UP);
}

// The chooser is asked at once, then at idle waits at most once a minute of the
// clock, and a palette chosen with F5 stands until the chooser calls for another.
TEST_F(Palette, TheChooserIsAskedOnceAMinuteAndOverridesF5OnlyWhenItChanges) {
    platform::clock_use_fake(1'000'000'000);
    ScreenPalette wanted = ScreenPalette::dusk;
    std::vector<ScreenPalette> asked_with;
    // The argument is what the chooser last called for, not what is on the screen: at the second
    // asking F5 has put night up, yet dusk is passed. It is day at the first asking.
    platform::choose_palette_by([&](ScreenPalette last) {
        asked_with.push_back(last);
        return wanted;
    });
    EXPECT_EQ(platform::shown_palette(), ScreenPalette::dusk) << "asked at once, before anything is shown";
    platform::set_palette_key(true);
    platform::idle_wait(0);
    platform::key_push_extended(platform::key_code::F5); // the user wants night
    // With the 1 ms added below this makes exactly 60'000, so the pair pins the limit: no asking
    // at 59'999, one at a full minute.
    platform::clock_advance_fake(59'999);
    platform::idle_wait(0);
    EXPECT_EQ(asked_with.size(), 1u) << "not again within the minute";
    platform::clock_advance_fake(1);
    platform::idle_wait(0);
    EXPECT_EQ(asked_with.size(), 2u);
    EXPECT_EQ(platform::shown_palette(), ScreenPalette::night) << "dusk still called for: the user's night stands";
    wanted = ScreenPalette::day;
    platform::clock_advance_fake(60'000);
    platform::idle_wait(0);
    EXPECT_EQ(platform::shown_palette(), ScreenPalette::day) << "the sun calls for another: shown";
    EXPECT_EQ(asked_with, (std::vector<ScreenPalette>{ScreenPalette::day, ScreenPalette::dusk, ScreenPalette::dusk}));
    // The clock now stands before the last asking. Waiting for a minute to pass since then would
    // hold the chooser back for an hour and a minute, so a clock that has gone backwards has to
    // count as due.
    platform::clock_use_fake(platform::clock_now_ms() - 3'600'000); // the clock set back an hour
    wanted = ScreenPalette::night;
    platform::idle_wait(0);
    EXPECT_EQ(platform::shown_palette(), ScreenPalette::night) << "asked again at once";
}

} // namespace
