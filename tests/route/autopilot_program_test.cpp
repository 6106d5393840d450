// The autopilot output of the running program: orika records on a capture that
// follows a two-leg route, with --route and --nmea-out, and pynmea2 reads what it
// sends over a loopback TCP connection and through a socat pseudo-terminal.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "line_test_support.h"
#include "nmea_reading.h"
#include "nmea_test_text.h"
#include "scripted_run.h"

namespace {

using namespace std::chrono_literals;
using test_support::RunResult;
using test_support::Workspace;

// A receiver's sentences, one every two seconds at 4800 bit/s (960 bytes;
// within the reader's time-out), so few that all the sentences they make fit
// what a reader may have waiting: a scripted run goes faster than any reader,
// and a reader that falls behind loses whole batches.
class Capture {
public:
    void fix(double lat_minutes, double lon_minutes, int count = 1) {
        for (int i = 0; i < count; ++i) {
            char s[96];
            std::snprintf(s, sizeof s, "GPRMC,%s,A,%07.3f,N,%08.3f,E,006.0,000.0,010626,,,A", utc().c_str(),
                          lat_minutes, lon_minutes);
            add(s);
        }
    }
    void no_fix() { add("GPRMC," + utc() + ",V,,,,,,,010626,,,N"); }
    std::string bytes;

private:
    std::string utc() const {
        char s[16];
        std::snprintf(s, sizeof s, "%02d%02d%02d", 3 + second_ / 3600, second_ / 60 % 60, second_ % 60);
        return s;
    }
    void add(const std::string& body) {
        std::string sentence = gps_test::nmea(body);
        bytes += sentence + std::string(960 - sentence.size(), ' ');
        second_ += 2;
    }
    int second_ = 0;
};

// A north leg of 0.6 mile from A to B, then 1.0 minute of longitude east to C,
// written as another program would, with names; the vessel 0.02 minute east of
// leg 1 and 0.02 minute south of leg 2, so the side to steer is left on both.
void set_up(const Workspace& ws) {
    ws.copy_from_source("data/COAST/TOKYOWAN.CT3", "data/COAST/TOKYOWAN.CT3");
    ws.copy_from_source("data/LIGHT/TOKYOWAN.LT3", "data/LIGHT/TOKYOWAN.LT3");
    ws.write("data/ROUTE/Two legs.gpx",
             "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\" "
             "xmlns=\"http://www.topografix.com/GPX/1/1\"><rte><name>Two legs</name>"
             "<rtept lat=\"35.375\" lon=\"139.8333333\"><name>A</name></rtept>"
             "<rtept lat=\"35.385\" lon=\"139.8333333\"><name>B</name></rtept>"
             "<rtept lat=\"35.385\" lon=\"139.85\"><name>C</name></rtept></rte></gpx>\n");
    // No fix at first; then fewer than ten fixes: the filter takes every one before its first renewal.
    Capture c;
    c.no_fix();
    c.fix(3522.60, 13950.02);
    c.fix(3522.80, 13950.02);
    c.fix(3523.02, 13950.02); // B within 0.1 mile
    c.fix(3523.08, 13950.20);
    c.fix(3523.08, 13950.50);
    c.fix(3523.08, 13950.92); // C within 0.1 mile
    c.fix(3523.08, 13951.00, 2);
    ws.write("capture.nmea", c.bytes);
}

// The script of a recording to the end of the capture.
const char* RECORDING = "key 2\nkey 2\nkey ENTER\nkey ENTER\nwait 60\nkey ESC\n";

// Starts the reader, and orika once the reader is about to connect or open:
// with the script and options given, or the recording of the two-leg route.
route_test::Command read_while_recording(const Workspace& ws, const std::string& source, const std::string& target,
                                         RunResult& run, const std::string& script = RECORDING,
                                         const std::vector<std::string>& options = {"--route", "two legs"}) {
    std::string ready = (ws.dir() / "reader.ready").string();
    auto reader = std::async(std::launch::async, [&] {
        return route_test::run_command("NMEA_READY_FILE='" + ready + "' " + route_test::pynmea2_command(source, 0));
    });
    for (int i = 0; i < 2000 && !std::filesystem::exists(ready); ++i) std::this_thread::sleep_for(5ms);
    std::vector<std::string> args = {"--gps", "file:capture.nmea", "--nmea-out", target, "--clock", "2026-06-01T12:00:00"};
    args.insert(args.end(), options.begin(), options.end());
    run = test_support::run_orika(ws, script, args);
    return reader.get();
}

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> f;
    size_t at = 0;
    for (;;) {
        size_t bar = line.find('|', at);
        f.push_back(line.substr(at, bar - at));
        if (bar == std::string::npos) return f;
        at = bar + 1;
    }
}

// Sentences in batches of RMB, APB, XTE: while there is no fix, leg 1's with
// status V; then leg 1 to B until its arrival, whose sentences come first, then
// leg 2's right after; nothing after C's arrival.
void expect_the_voyage(const std::vector<std::string>& lines) {
    // The two seconds without a fix, and the first fix's before it is taken
    // (the loss is told at each second's start); then a batch for each fix,
    // six sentences at B's arrival, C's arrival the last.
    ASSERT_EQ(lines.size(), 30u);
    for (size_t i = 0; i < 9; i += 3) {
        EXPECT_EQ(lines[i], "ECRMB|V|||A|B|3523.10|N|13950.00|E||||V|N");
        EXPECT_EQ(lines[i + 1], "ECAPB|V|V|||N|V|V|006.0|M|B||M||M|N");
        EXPECT_EQ(lines[i + 2], "ECXTE|V|V|||N|N");
    }
    std::vector<std::string> arrivals;
    size_t first_leg_two = 0;
    for (size_t i = 9; i < lines.size(); i += 3) {
        auto rmb = fields(lines[i]), apb = fields(lines[i + 1]), xte = fields(lines[i + 2]);
        ASSERT_EQ(rmb.size(), 15u) << lines[i];
        ASSERT_EQ(rmb[0], "ECRMB");
        ASSERT_EQ(apb[0], "ECAPB") << lines[i + 1];
        ASSERT_EQ(xte[0], "ECXTE") << lines[i + 2];
        EXPECT_EQ(rmb[1], "A") << "a valid autonomous fix steers";
        EXPECT_EQ(rmb[14], "A") << "the 2.3 mode field";
        for (const auto* f : {&rmb, &apb, &xte}) EXPECT_EQ((*f)[f == &rmb ? 3 : 4], "L") << lines[i];
        bool leg_one = rmb[5] == "B";
        if (!leg_one && first_leg_two == 0) first_leg_two = i;
        EXPECT_EQ(rmb[4], leg_one ? "A" : "B");
        EXPECT_EQ(apb[10], rmb[5]);
        // 0.02 minute east of leg 1; on leg 2 the vessel closes its line from 0.1 mile south.
        if (leg_one) {
            EXPECT_EQ(xte[3], "0.02") << lines[i + 2];
        } else {
            EXPECT_LE(std::stod(xte[3]), 0.10) << lines[i + 2];
        }
        // Leg 1 runs north, leg 2 east: 6 and 96 degrees magnetic with a variation of 6 W.
        EXPECT_EQ(apb[8], leg_one ? "006.0" : "096.0") << lines[i + 1];
        if (rmb[13] == "A") {
            arrivals.push_back(rmb[5]);
            EXPECT_EQ(apb[6], "A") << "APB's arrival circle too";
            if (leg_one) {
                EXPECT_EQ(first_leg_two, 0u);
                EXPECT_EQ(fields(lines.at(i + 3))[5], "C") << "the new leg right after the arrival";
            } else {
                EXPECT_EQ(i + 3, lines.size()) << "nothing after the last waypoint";
            }
        }
    }
    EXPECT_EQ(arrivals, (std::vector<std::string>{"B", "C"}));
}

TEST(AutopilotProgram, ATcpReaderGetsTheVoyageInOrderWithItsArrivals) {
    Workspace ws;
    set_up(ws);
    int port = gps_test::free_tcp_port();
    RunResult run;
    route_test::Command got =
        read_while_recording(ws, "tcp://127.0.0.1:" + std::to_string(port), "tcp://127.0.0.1:" + std::to_string(port), run);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(got.status, 0) << got.out;
    std::vector<std::string> lines = route_test::lines_of(got.out);
    expect_the_voyage(lines);
}

TEST(AutopilotProgram, ASerialLineCarriesTheSameThroughAPseudoTerminal) {
    if (!gps_test::have_program("socat")) GTEST_SKIP() << "socat is not installed";
    Workspace ws;
    set_up(ws);
    gps_test::TempDir dir;
    gps_test::PtyPair pty(dir.path());
    ASSERT_TRUE(pty.ready());
    RunResult run;
    route_test::Command got = read_while_recording(ws, pty.feed(), pty.device(), run);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(got.status, 0) << got.out;
    expect_the_voyage(route_test::lines_of(got.out));
}

// M while no route is followed: once the boat is off the mark (outside an
// arrival circle of 0.02 mile), the autopilot is steered back to it: due south
// along the line from where the boat was then, the destination the mark as its
// file in MOB keeps it.
TEST(AutopilotProgram, AfterMTheSentencesSteerToTheMob) {
    Workspace ws;
    ws.copy_from_source("data/COAST/TOKYOWAN.CT3", "data/COAST/TOKYOWAN.CT3");
    ws.copy_from_source("data/LIGHT/TOKYOWAN.LT3", "data/LIGHT/TOKYOWAN.LT3");
    Capture c; // north at 6 knots
    for (int n = 0; n < 70; ++n) c.fix(3522.60 + 0.1 / 60 * 2 * n, 13950.00);
    ws.write("capture.nmea", c.bytes);
    int port = gps_test::free_tcp_port();
    std::string address = "tcp://127.0.0.1:" + std::to_string(port);
    RunResult run;
    route_test::Command got = read_while_recording(ws, address, address, run,
                                                   "key 2\nkey 2\nkey ENTER\nkey ENTER\nwait 5\nkey M\nwait 135\nkey ESC\n",
                                                   {"--arrival", "0.02"});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(got.status, 0) << got.out;
    char lat[16] = "", lon[16] = "";
    std::string mark = ws.read("data/MOB/20260601-120005");
    ASSERT_EQ(std::sscanf(mark.c_str(), "12:00:05 %15[0-9.],N %15[0-9.],E 000.0 06.0 MOB", lat, lon), 2) << mark;
    std::vector<std::string> lines = route_test::lines_of(got.out);
    ASSERT_GE(lines.size(), 3u * 50) << got.out;
    ASSERT_EQ(lines.size() % 3, 0u) << got.out;
    float last_range = 0;
    for (size_t i = 0; i < lines.size(); i += 3) {
        auto rmb = fields(lines[i]), apb = fields(lines[i + 1]), xte = fields(lines[i + 2]);
        ASSERT_EQ(rmb.size(), 15u) << lines[i];
        EXPECT_EQ(rmb[0] + rmb[1] + rmb[4] + rmb[5], "ECRMBA001MOB") << lines[i];
        EXPECT_EQ(rmb[6] + rmb[7] + rmb[8] + rmb[9], std::string(lat) + "N" + lon + "E") << lines[i];
        EXPECT_EQ(rmb[11], "180.0") << lines[i];
        EXPECT_EQ(rmb[13], "V") << "never arrived";
        EXPECT_GE(std::stof(rmb[10]), last_range) << "the boat sails on away from it";
        last_range = std::stof(rmb[10]);
        EXPECT_EQ(apb[0] + apb[8] + apb[10], "ECAPB186.0MOB") << lines[i + 1];
        EXPECT_EQ(xte[0] + xte[3], "ECXTE0.00") << lines[i + 2];
    }
    EXPECT_EQ(last_range, 0.2f) << "0.22 mile at 6 knots in 2 minutes and 10 seconds";
}

} // namespace
