// The whole program, headless, recording from a capture with RMC and AIS: with
// --classic nothing but the described screen; without it the same screen, its
// own pixels and text untouched, with the live navigation over it, and after
// the recording with nothing over it but the chart aids it had before.
#include <gtest/gtest.h>

#include "live_picture.h"
#include "scripted_run.h"

namespace {

using test_support::RunResult;
using test_support::Workspace;

// The list, the anchor, then the dangerous target; the same keys in both runs.
constexpr const char* ENCOUNTER_KEYS = "key T\nkey A\nkey ENTER\nwait 10\n";

struct Recording {
    Workspace ws;
    RunResult result;

    explicit Recording(std::vector<std::string> options, const char* capture = "encounter.nmea",
                       const char* keys = ENCOUNTER_KEYS) {
        ws.copy_from_source("data/COAST/TOKYOWAN.CT3", "data/COAST/TOKYOWAN.CT3");
        ws.copy_from_source("data/LIGHT/TOKYOWAN.LT3", "data/LIGHT/TOKYOWAN.LT3");
        options.insert(options.end(), {"--gps", std::string("file:") + LIVE_TEST_DATA + "/" + capture, "--clock",
                                       "2024-03-03T12:00:00"});
        result = test_support::run_orika(ws,
                                         std::string("key 2\ndump-overlays before.txt\nkey 2\nkey ENTER\nkey ENTER\nwait 15\n") +
                                             keys +
                                             "screenshot seen.png\nscreenshot-chart chart.png\ndump text.txt\n"
                                             "key ESC\nwait 1\nscreenshot-chart menu.png\ndump menu.txt\n"
                                             "dump-overlays after.txt\n",
                                         options);
    }
    std::vector<uint32_t> picture(const std::string& name) const { return live_test::Picture(ws.dir() / name).rgb; }
    std::vector<std::string> texts(const std::string& name) const {
        return test_support::read_overlay_texts(ws.dir() / name);
    }
};

TEST(LiveScenario, ClassicShowsTheDescribedScreenAndTheLiveOneLeavesItUntouched) {
    Recording classic({"--classic"});
    Recording live({});
    ASSERT_EQ(classic.result.status, 0) << classic.result.err;
    ASSERT_EQ(live.result.status, 0) << live.result.err;
    EXPECT_EQ(classic.picture("seen.png"), classic.picture("chart.png"));
    EXPECT_NE(live.picture("seen.png"), live.picture("chart.png"));
    EXPECT_EQ(live.picture("chart.png"), classic.picture("chart.png"));
    EXPECT_EQ(live.ws.read("text.txt"), classic.ws.read("text.txt"));
    EXPECT_EQ(live.picture("menu.png"), classic.picture("menu.png"));
    EXPECT_EQ(live.ws.read("menu.txt"), classic.ws.read("menu.txt"));
    EXPECT_EQ(live.ws.read("data/GPSLG/1240303"), classic.ws.read("data/GPSLG/1240303"));
    EXPECT_EQ(classic.texts("before.txt"), std::vector<std::string>{});
    EXPECT_EQ(classic.texts("after.txt"), std::vector<std::string>{});
    const std::vector<std::string> aids = live.texts("before.txt");
    ASSERT_FALSE(aids.empty());
    for (const std::string& line : aids) EXPECT_EQ(line.rfind("chart_aids ", 0), 0u) << line;
    EXPECT_EQ(live.texts("after.txt"), aids);
    // What the user sees: the list over the panel, the warning over the title.
    live_test::Picture seen(live.ws.dir() / "seen.png");
    EXPECT_GT(seen.count(platform::palette::RED, live_test::HEADER_AREA), 1000);
    EXPECT_GT(seen.count(platform::palette::LIGHT_RED, live_test::PANEL_AREA), 50); // the target's lines
}

// The instruments' sentences beside RMC: the described screen reads none of
// them, and with --classic the I key is no key of the screen.
TEST(LiveScenario, TheInstrumentsLeaveTheDescribedScreenAsItIs) {
    Recording classic({"--classic"}, "instruments.nmea", "key I\nwait 5\n");
    Recording live({"--keel", "1.2"}, "instruments.nmea", "key I\nwait 5\n");
    ASSERT_EQ(classic.result.status, 0) << classic.result.err;
    ASSERT_EQ(live.result.status, 0) << live.result.err;
    EXPECT_EQ(classic.picture("seen.png"), classic.picture("chart.png"));
    EXPECT_EQ(live.picture("chart.png"), classic.picture("chart.png"));
    EXPECT_EQ(live.ws.read("text.txt"), classic.ws.read("text.txt"));
    EXPECT_EQ(live.picture("menu.png"), classic.picture("menu.png"));
    EXPECT_EQ(live.ws.read("data/GPSLG/1240303"), classic.ws.read("data/GPSLG/1240303"));
    // The panel over the left panel: its large white figures.
    live_test::Picture seen(live.ws.dir() / "seen.png");
    EXPECT_GT(seen.count(platform::palette::WHITE, live_test::PANEL_AREA), 1500);
}

TEST(LiveScenario, WrongLiveOptionsEndWithStatus2) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--cpa", "half"}, "--cpa takes a number from 0 to 100"},
        {{"--tcpa", "-1"}, "--tcpa takes a number from 0 to 1440"},
        {{"--anchor-grace", ""}, "--anchor-grace takes a number"},
        {{"--ais", "sim"}, "there is no simulated AIS"},
        {{"--ais", "tcp://nowhere"}, "tcp://"},
        {{"--ais"}, "needs a value"},
        {{"--keel", "21"}, "--keel takes a number from 0 to 20"},
        {{"--classic", "--keel", "1.2"}, "--keel is for the instrument panel, an addition, which --classic turns off"},
    };
    Workspace ws;
    for (const Case& c : cases) {
        RunResult r = test_support::run_orika_args(ws, c.args);
        EXPECT_EQ(r.status, 2) << c.args[0];
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

} // namespace
