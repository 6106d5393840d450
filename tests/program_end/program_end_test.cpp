// How the program ends when the world around it does: the X server going away,
// no display at all, and the signals a system sends to stop it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <string>

#include "orika_window.h"
#include "scripted_run.h"

namespace {

using test_support::RunResult;
using test_support::StartedOrika;
using test_support::Workspace;

void write_small_chart(const Workspace& ws) {
    ws.write("data/COAST/TOKYOWAN.CT3", "35.2000,139.4000\r\n35.2500,139.4500\r\n");
    ws.write("data/LIGHT/TOKYOWAN.LT3", "0\r\n");
}

TEST(ProgramEnd, TheXServerGoingAwayEndsTheProgramWithinASecond) {
    Workspace ws;
    write_small_chart(ws);
    Xvfb x;
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start (Debian package xvfb)";
    StartedOrika orika(ws, {"--data", ws.data().string(), "--gps", "sim"},
                       {{"DISPLAY", x.display()}, {"WAYLAND_DISPLAY", std::nullopt}});
    bool shown = false;
    for (int i = 0; i < 500 && !(shown = orika_window_shown(x.display())); ++i) ::usleep(10000);
    RunResult early;
    ASSERT_TRUE(shown) << "no orika window appeared on " << x.display()
                       << (orika.wait_for_end(0, early) ? ": orika ended, " + early.err : "");
    ::usleep(200000); // orika waits at the region menu

    x.stop();
    RunResult r;
    ASSERT_TRUE(orika.wait_for_end(1000, r)) << "still running a second after the X server ended";
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("orika: the display has gone away"), std::string::npos) << r.err;
}

TEST(ProgramEnd, WithoutADisplayTheProgramEndsWithStatusTwo) {
    struct Case {
        const char* name;
        test_support::EnvironmentChanges env;
    };
    const Case cases[] = {
        {"no display named", {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}}},
        {"the offscreen driver asked for", {{"SDL_VIDEODRIVER", "offscreen"}}},
        {"the dummy driver asked for", {{"SDL_VIDEODRIVER", "dummy"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace ws;
        write_small_chart(ws);
        StartedOrika orika(ws, {"--data", ws.data().string()}, c.env);
        RunResult r;
        ASSERT_TRUE(orika.wait_for_end(10000, r)) << "runs on without a window";
        EXPECT_EQ(r.status, 2);
        // (Before it, a display library may have had its say.)
        EXPECT_NE(r.err.find("orika: no display to open a window on"), std::string::npos) << r.err;
    }
}

// A complete record line: time, then a position with course and speed, or no fix;
// a remark may follow.
const std::regex RECORD(R"(\d\d:\d\d:\d\d (\d{4}\.\d\d,[NS] \d{5}\.\d\d,[EW] (NONE|\d{3}\.\d) (NONE|\d\d\.\d)|NONE NONE NONE NONE)( \S+)?)");

TEST(ProgramEnd, ASignalDuringARecordingEndsItWithStatusOneAndEveryRecordWhole) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) {
        SCOPED_TRACE(strsignal(sig));
        Workspace ws;
        write_small_chart(ws);
        // A record at every renewed position, and more clock time than the test waits for.
        ws.write("run.script", "key 2\nkey 2\nkey ENTER\ntype 0\nkey ENTER\nwait 10000000\n");
        StartedOrika orika(ws,
                           {"--headless", "--script", "run.script", "--data", ws.data().string(), "--gps", "sim",
                            "--clock", "2026-06-01T09:00:00"});
        auto records = [&] {
            std::string log = ws.read("data/GPSLG/1260601");
            return std::count(log.begin(), log.end(), '\n');
        };
        for (int i = 0; i < 1000 && records() < 5; ++i) ::usleep(10000);
        ASSERT_GE(records(), 5) << "the recording wrote nothing";
        ::kill(orika.pid(), sig);
        RunResult r;
        ASSERT_TRUE(orika.wait_for_end(1000, r)) << "still running a second after the signal";
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("orika: ended by signal"), std::string::npos) << r.err;
        std::string log = ws.read("data/GPSLG/1260601");
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log.substr(log.size() - 2), "\r\n") << "the last record was cut";
        size_t lines = 0;
        for (size_t at = 0, end; (end = log.find("\r\n", at)) != std::string::npos; at = end + 2, ++lines)
            EXPECT_TRUE(std::regex_match(log.substr(at, end - at), RECORD)) << log.substr(at, end - at);
        EXPECT_GE(lines, 5u);
    }
}

} // namespace
