// The palettes as the user sees them: screenshots of the whole program in each,
// F5 on every screen, --classic without them, and --palette auto following the
// sun from the region's centre to the last fix.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>

#include "platform/clock.h"
#include "platform/png_file.h"
#include "platform/screen_palette.h"
#include "scripted_run.h"
#include "tests/support/colour_rules.h"

namespace {

using platform::ScreenPalette;
using test_support::RunResult;
using test_support::Workspace;

constexpr ScreenPalette PALETTES[] = {ScreenPalette::day, ScreenPalette::dusk, ScreenPalette::night};

std::vector<uint32_t> pixels_of(const std::filesystem::path& png) {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(platform::read_png_rgb(png.string(), px, w, h)) << png;
    return px;
}

// The palette index of each pixel in that palette's colours; empty when a pixel has a colour outside it.
std::vector<uint8_t> indexes_in(const std::vector<uint32_t>& pixels, ScreenPalette palette) {
    const auto& colours = platform::palette_colours(palette);
    std::vector<uint8_t> indexes;
    for (uint32_t p : pixels) {
        auto at = std::find(colours.begin(), colours.end(), p);
        if (at == colours.end()) return {};
        indexes.push_back(uint8_t(at - colours.begin()));
    }
    return indexes;
}

// The palette whose colours make up the picture (a picture of black only is day's).
std::optional<ScreenPalette> palette_of(const std::vector<uint32_t>& pixels) {
    for (ScreenPalette p : PALETTES)
        if (!indexes_in(pixels, p).empty()) return p;
    return std::nullopt;
}

struct ScriptedRun {
    Workspace ws;
    RunResult result;

    ScriptedRun(const std::string& script, std::vector<std::string> options) {
        ws.copy_from_source("data/COAST/TOKYOWAN.CT3", "data/COAST/TOKYOWAN.CT3");
        ws.copy_from_source("data/LIGHT/TOKYOWAN.LT3", "data/LIGHT/TOKYOWAN.LT3");
        options.insert(options.end(), {"--gps", std::string("file:") + ORIKA_SOURCE_DIR + "/tests/live/data/encounter.nmea",
                                       "--clock", "2024-03-03T12:00:00"});
        result = test_support::run_orika(ws, script, options);
        EXPECT_EQ(result.status, 0) << result.err;
    }
    std::vector<uint32_t> shot(const std::string& name) const { return pixels_of(ws.dir() / name); }
};

// The title, the chart, the recording with the target list and the collision
// warning over it, and a route in the planner.
const char* const EVERY_KIND_OF_SCREEN = "screenshot title.png\nkey 2\nscreenshot chart.png\n"
                                         "key 2\nkey ENTER\nkey ENTER\nwait 15\nkey T\nwait 10\n"
                                         "screenshot recording.png\nkey ESC\nwait 1\nkey 4\n"
                                         "mouse 330 200\npress left\nwait 0.1\nrelease\n"
                                         "mouse 362 368\npress right\nwait 0.1\nrelease\n"
                                         "mouse 400 430\npress left\nwait 0.1\nrelease\n"
                                         "screenshot planner.png\nkey ESC\n";

TEST(Palettes, EachShowsTheSameIndexesAndNightIsDarkRedsAndGreys) {
    ScriptedRun day(EVERY_KIND_OF_SCREEN, {});
    ScriptedRun dusk(EVERY_KIND_OF_SCREEN, {"--palette", "dusk"});
    ScriptedRun night(EVERY_KIND_OF_SCREEN, {"--palette", "night"});
    for (const char* shot : {"title.png", "chart.png", "recording.png", "planner.png"}) {
        std::vector<uint8_t> indexes = indexes_in(day.shot(shot), ScreenPalette::day);
        ASSERT_FALSE(indexes.empty()) << shot << " is not in the day colours";
        EXPECT_GE(std::set<uint8_t>(indexes.begin(), indexes.end()).size(), 2u) << shot << " shows nothing";
        EXPECT_EQ(indexes_in(dusk.shot(shot), ScreenPalette::dusk), indexes) << shot;
        EXPECT_EQ(indexes_in(night.shot(shot), ScreenPalette::night), indexes) << shot;
        size_t bright = 0, not_red = 0;
        for (uint32_t p : night.shot(shot)) {
            bright += test_support::relative_luminance(p) > test_support::NIGHT_LUMINANCE_LIMIT;
            not_red += !test_support::red_or_grey(p);
        }
        EXPECT_EQ(bright, 0u) << shot << ": pixels brighter than a tenth of the day's white";
        EXPECT_EQ(not_red, 0u) << shot << ": pixels with more green or blue than red";
    }
    EXPECT_EQ(night.ws.read("data/GPSLG/1240303"), day.ws.read("data/GPSLG/1240303"));
}

// F5 at the title, the main menu and the recording: the next palette each
// time, the same screen, and nothing done as if a key had been pressed (on the
// recording screen a key acknowledges the collision warning).
const char* const F5_ON_EVERY_SCREEN = "screenshot title.png\ndump title.txt\nkey F5\nscreenshot title-f5.png\n"
                                       "dump title-f5.txt\nkey 2\nscreenshot menu.png\nkey F5\n"
                                       "screenshot menu-f5.png\ndump menu-f5.txt\nkey 2\nkey ENTER\nkey ENTER\n"
                                       "wait 25\nscreenshot recording.png\nkey F5\nscreenshot recording-f5.png\n"
                                       "dump-overlays warning.txt\nkey ESC\nwait 1\ndump menu-after.txt\n";

TEST(Palettes, F5CyclesOnEveryScreenAndIsNoKeyOfTheirs) {
    ScriptedRun run(F5_ON_EVERY_SCREEN, {});
    struct Step {
        const char* before;
        const char* after;
        ScreenPalette from, to;
    } steps[] = {
        {"title.png", "title-f5.png", ScreenPalette::day, ScreenPalette::dusk},
        {"menu.png", "menu-f5.png", ScreenPalette::dusk, ScreenPalette::night},
        {"recording.png", "recording-f5.png", ScreenPalette::night, ScreenPalette::day},
    };
    for (const Step& s : steps) {
        std::vector<uint8_t> before = indexes_in(run.shot(s.before), s.from);
        ASSERT_FALSE(before.empty()) << s.before;
        EXPECT_EQ(indexes_in(run.shot(s.after), s.to), before) << s.after;
    }
    EXPECT_EQ(run.ws.read("title-f5.txt"), run.ws.read("title.txt"));
    EXPECT_EQ(run.ws.read("menu-f5.txt"), run.ws.read("menu-after.txt")) << "the main menu took no key from F5";
    EXPECT_EQ(test_support::read_overlay_texts(run.ws.dir() / "warning.txt", "alarms"),
              std::vector<std::string>{"alarms 168 0 *** SEA BREEZE  CPA 0.00M  TCPA 5.9min ***"});

    ScriptedRun classic(F5_ON_EVERY_SCREEN, {"--classic"});
    for (const Step& s : steps) {
        EXPECT_EQ(palette_of(classic.shot(s.after)), ScreenPalette::day) << s.after;
        EXPECT_EQ(classic.shot(s.after), classic.shot(s.before)) << s.after;
    }
    EXPECT_EQ(classic.ws.read("menu-f5.txt"), run.ws.read("menu-f5.txt"));
}

// At 08:50 UTC on 15 October 2024 the sun stands 9.3 degrees below the horizon
// at region 1's centre, 3.9 below at region 8's and 10.3 below in Tokyo Bay,
// where the capture's fixes lie.
TEST(Palettes, AutoFollowsTheSunAtTheChartThenAtTheLastFix) {
    platform::LocalTime t = platform::local_time(1728982200);
    char clock[32];
    std::snprintf(clock, sizeof clock, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    Workspace ws;
    RunResult r = test_support::run_orika(
        ws,
        "screenshot title.png\nkey 8\nwait 61\nscreenshot region8.png\nkey 1\nwait 5\nwait 61\n"
        "screenshot fix.png\n",
        {"--palette", "auto", "--clock", clock, "--charts", (test_support::source_root() / "data").string(), "--gps",
         std::string("file:") + ORIKA_SOURCE_DIR + "/tests/live/data/encounter.nmea"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(palette_of(pixels_of(ws.dir() / "title.png")), ScreenPalette::night) << "no region yet: region 1's centre";
    EXPECT_EQ(palette_of(pixels_of(ws.dir() / "region8.png")), ScreenPalette::dusk) << "a degree above -6: dusk";
    EXPECT_EQ(palette_of(pixels_of(ws.dir() / "fix.png")), ScreenPalette::night) << "the fix in Tokyo Bay";
}

TEST(Palettes, AWrongPaletteOrOneWithClassicIsRefused) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--palette", "evening"}, "--palette takes day, dusk, night or auto, not 'evening'"},
        {{"--palette"}, "option --palette needs a value"},
        {{"--classic", "--palette", "day"}, "--palette is an addition, which --classic turns off"},
    };
    Workspace ws;
    for (const Case& c : cases) {
        RunResult r = test_support::run_orika_args(ws, c.args);
        EXPECT_EQ(r.status, 2) << c.args[0];
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

} // namespace
