// The recording screen following a two-leg route, run in this process on a GPS
// capture: the readout, the bell at each waypoint, the leg change and the end of
// the route, and what the autopilot is sent, in order, once a second.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/beeper.h"
#include "platform/framebuffer.h"
#include "platform/nmea_output.h"
#include "platform/overlay.h"
#include "platform/png_file.h"
#include "track/record_track.h"
#include "track_run.h"

namespace {

using track_test::Capture;

// What the autopilot would be sent: each batch as one send.
class SentBatches final : public platform::NmeaOutput {
public:
    void send(const std::string& sentences) override {
        batches.push_back(sentences);
        seconds.push_back(platform::clock_now_ms() / 1000);
    }
    int reader_count() const override { return 1; }
    size_t queued_bytes() const override { return 0; }
    std::vector<std::string> batches;
    std::vector<int64_t> seconds; // the clock second of each batch
};

std::vector<std::string> sentences_of(const std::string& batch) {
    std::vector<std::string> out;
    for (size_t at = 0; at < batch.size();) {
        size_t end = batch.find("\r\n", at);
        out.push_back(batch.substr(at, end - at));
        at = end + 2;
    }
    return out;
}

// The field of a sentence (0 is the address, the checksum left out).
std::string field(const std::string& sentence, int n) {
    std::string body = sentence.substr(0, sentence.find('*'));
    size_t at = 0;
    for (int i = 0; i < n; ++i) at = body.find(',', at) + 1;
    return body.substr(at, body.find(',', at) - at);
}

// North from 35 22.50 N 139 50.00 E for 0.6 mile to B, then east 1.0 minute of
// longitude (0.82 mile) to C.
Route two_legs() {
    return {"TWO", {{"A", float(35 + 22.50 / 60), float(139 + 50.00 / 60)},
                    {"B", float(35 + 23.10 / 60), float(139 + 50.00 / 60)},
                    {"C", float(35 + 23.10 / 60), float(139 + 51.00 / 60)}}};
}

class RouteGuidanceRun : public track_test::RecordingRun {
protected:
    void record(const std::string& script) {
        track_test::set_clock();
        screen.script(script);
        RecordingContext run = context();
        run.routes = &routes;
        run.autopilot = &autopilot;
        run.alarms = &alarms;
        record_track(run);
    }
    route::RouteSession routes;
    alarms::AlarmList alarms;
    SentBatches autopilot;
};

TEST_F(RouteGuidanceRun, FollowsBothLegsArrivesAdvancesAndEnds) {
    route::activate_route(routes, two_legs());
    Capture c;
    // Ten fixes a block, one renewal each: up leg 1 a little east of its line
    // (steer left), then along leg 2 a little south of it (steer left again).
    for (int n = 0; n <= 9; ++n) c.fix(3522.50 + 0.06 * n, 13950.02, 10);  // B within 0.1 mile at block 9
    for (int n = 1; n <= 9; ++n) c.fix(3523.08, 13950.00 + 0.1 * n, 10);   // C within 0.1 mile at block 9
    c.fix(3523.08, 13951.00, 20);                                          // the route has ended
    c.use(screen.ws, port);
    int beeps = platform::beep_count();
    record("key ENTER\nkey ENTER\nwait 50\nscreenshot DIR/leg1.png\nscreenshot-chart DIR/leg1-chart.png\n"
           "dump-overlays DIR/leg1.txt\nwait 160\ndump-overlays DIR/ended.txt\nkey ESC\n");
    EXPECT_EQ(platform::beep_count() - beeps, 2) << "one bell at each waypoint";
    EXPECT_EQ(alarms.last_id, 2u) << "an arrival alarm at each waypoint";
    EXPECT_TRUE(alarms.standing.empty()) << "the last arrival goes with the recording";
    EXPECT_TRUE(routes.progress.ended);

    // One batch a second (RMB, APB, XTE) but at the arrivals, which carry the
    // arrived leg's sentences and then the new leg's.
    std::vector<std::string> destinations, arrivals;
    size_t arrival_batch = 0, end_batch = 0;
    for (size_t i = 0; i < autopilot.batches.size(); ++i) {
        auto s = sentences_of(autopilot.batches[i]);
        ASSERT_TRUE(s.size() == 3 || s.size() == 6) << autopilot.batches[i];
        EXPECT_EQ(s[0].substr(0, 6), "$ECRMB");
        EXPECT_EQ(s[1].substr(0, 6), "$ECAPB");
        EXPECT_EQ(s[2].substr(0, 6), "$ECXTE");
        EXPECT_EQ(field(s[2], 4), "L") << s[2];
        destinations.push_back(field(s[0], 5));
        if (field(s[0], 13) == "A") {
            arrivals.push_back(field(s[0], 5));
            (arrival_batch == 0 ? arrival_batch : end_batch) = i;
        }
        if (s.size() == 6) {
            EXPECT_EQ(field(s[0], 5), "B");
            EXPECT_EQ(field(s[3], 5), "C") << "the new leg's right after";
            EXPECT_EQ(field(s[3], 13), "V");
            EXPECT_EQ(field(s[4], 10), "C");
        }
    }
    EXPECT_EQ(arrivals, (std::vector<std::string>{"B", "C"}));
    ASSERT_GT(end_batch, arrival_batch);
    EXPECT_EQ(sentences_of(autopilot.batches[arrival_batch]).size(), 6u);
    EXPECT_EQ(end_batch, autopilot.batches.size() - 1) << "nothing after the last waypoint";
    // Leg 1 until its arrival, leg 2 after it; about one batch per second of fixes.
    for (size_t i = 0; i < arrival_batch; ++i) EXPECT_EQ(destinations[i], "B") << i;
    for (size_t i = arrival_batch + 1; i <= end_batch; ++i) EXPECT_EQ(destinations[i], "C") << i;
    EXPECT_GE(end_batch, 170u);
    EXPECT_LE(end_batch, 182u);
    // The first leg's cross-track error: 0.02 minute of longitude east, 0.016 mile.
    EXPECT_EQ(field(sentences_of(autopilot.batches[30])[2], 3), "0.02");

    // The readout and the route are overlays: the readout's rows in the panel and
    // leg 1 in light red, none of it among the chart's own pixels.
    // The waypoints are 7 and 10 pixels apart: B's name goes left of it, since
    // C's mark stands right of it, and A's has room on neither side.
    EXPECT_EQ(test_support::read_overlay_texts(screen.ws.dir() / "leg1.txt"),
              (std::vector<std::string>{"route 384 234 B", "route 418 234 C", "route 0 352  To B         1/2",
                                        "route 0 368  BRG  004ﾟM", "route 0 384  DST     0.36 M",
                                        "route 0 400  XTE     0.02 M L", "route 0 416  ETA 12:05:08"}));
    EXPECT_EQ(test_support::read_overlay_texts(screen.ws.dir() / "ended.txt"),
              (std::vector<std::string>{"route 0 352  ﾙｰﾄ終了", "route 0 368  C に到着"}));
    std::vector<uint32_t> shown, chart_only;
    int w, h;
    ASSERT_TRUE(platform::read_png_rgb((screen.ws.dir() / "leg1.png").string(), shown, w, h));
    ASSERT_TRUE(platform::read_png_rgb((screen.ws.dir() / "leg1-chart.png").string(), chart_only, w, h));
    auto lit = [&](const std::vector<uint32_t>& px, int x0, int y0, int x1, int y1, uint32_t rgb) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += px[size_t(y * w + x)] == rgb;
        return n;
    };
    const uint32_t WHITE = 0xFFFFFF, LIGHT_RED = 0xFF5555;
    EXPECT_EQ(lit(chart_only, 0, 352, 159, 447, WHITE), 0);
    const Route r = two_legs();
    int ax = lon_to_x(chart, r.points[0].lon), ay = lat_to_y(chart, r.points[0].lat);
    int by = lat_to_y(chart, r.points[1].lat);
    EXPECT_GE(lit(shown, ax, by, ax, ay, LIGHT_RED), (ay - by) / 2) << "leg 1, north from A to B";
    EXPECT_EQ(lit(chart_only, 0, 0, w - 1, h - 1, LIGHT_RED), 0);
    std::vector<uint8_t> bare(platform::SCREEN_WIDTH * platform::SCREEN_HEIGHT, 0x42);
    platform::overlay(platform::OverlayLayer::route).composite(bare.data());
    EXPECT_EQ(bare, std::vector<uint8_t>(bare.size(), 0x42)) << "Escape takes the readout away";
}

// Fixes, sentences without a fix, fixes, silence, fixes: the autopilot hears
// every second but the silence's first seconds, with status V once the fix is
// lost (at once by a status V, at the time-out in silence) until one is back,
// which is told at once, though the loss was told that second.
TEST_F(RouteGuidanceRun, TheAutopilotIsToldEverySecondThatTheFixIsLost) {
    route::activate_route(routes, two_legs());
    Capture c;
    c.fix(3522.60, 13950.02, 4); // seconds 0-3
    c.no_fix(3);                 // 4-6
    c.fix(3522.60, 13950.02, 3); // 7-9
    c.silence(9);                // 10-18: the time-out 3 to 4 seconds after the last fix
    c.fix(3522.60, 13950.02, 3); // 19-21
    c.use(screen.ws, port);
    record("key ENTER\nkey ENTER\nwait 23\nkey ESC\n");
    ASSERT_FALSE(autopilot.seconds.empty());
    // RMB's status of each batch, the batches of a second together, from the first.
    std::vector<std::string> statuses(size_t(autopilot.seconds.back() - autopilot.seconds[0] + 1));
    for (size_t i = 0; i < autopilot.batches.size(); ++i) {
        auto s = sentences_of(autopilot.batches[i]);
        ASSERT_EQ(s.size(), 3u) << autopilot.batches[i];
        bool valid = field(s[0], 1) == "A";
        for (const std::string& sentence : s) {
            EXPECT_EQ(field(sentence, 1), valid ? "A" : "V") << sentence;
            EXPECT_EQ(sentence.substr(sentence.find('*') - 1, 1), valid ? "A" : "N") << "the mode: " << sentence;
        }
        EXPECT_EQ(field(s[0], 5), "B") << s[0];
        statuses[size_t(autopilot.seconds[i] - autopilot.seconds[0])] += field(s[0], 1);
    }
    EXPECT_EQ(statuses, (std::vector<std::string>{"A", "A", "A", "A", "V", "V", "V", "VA", "A", "A", "", "", "",
                                                  "V", "V", "V", "V", "V", "V", "VA", "A", "A"}));
}

TEST_F(RouteGuidanceRun, WithoutARouteOrWithItEndedNothingIsSentOrShown) {
    Capture c;
    c.fix(3522.50, 13950.00, 30);
    c.use(screen.ws, port);
    record("key ENTER\nkey ENTER\nwait 25\nscreenshot DIR/none.png\nscreenshot-chart DIR/none-chart.png\nkey ESC\n");
    EXPECT_TRUE(autopilot.batches.empty());
    EXPECT_EQ(screen.ws.read("none.png"), screen.ws.read("none-chart.png"));
}

} // namespace
