// --time gps on a machine whose clock is a year and some hours behind (a
// computer without a clock that started from an old date): the whole program
// records a capture whose receiver gives its date only after a few seconds.
#include <gtest/gtest.h>

#include <cstdio>

#include "scripted_run.h"
#include "tests/gps/nmea_test_text.h"
#include "tests/track/track_test_support.h"

namespace {

using test_support::read_dump_utf8;
using test_support::RunResult;
using test_support::Workspace;

// One sentence a second: three without a fix or a date, as a receiver starting
// up sends them, then fixes of 1 June 2026 from 03:00:03 UTC (12:00:03 in Japan).
std::string starting_receiver(int seconds) {
    std::string bytes;
    for (int s = 0; s < seconds; ++s) {
        char body[96];
        if (s < 3) std::snprintf(body, sizeof body, "GPRMC,,V,,,,,,,,,,N");
        else std::snprintf(body, sizeof body, "GPRMC,0300%02d,A,3516.800,N,13945.000,E,5.0,0.0,010626,,,A", s);
        std::string sentence = gps_test::nmea(body);
        bytes += sentence + std::string(480 - sentence.size(), ' ');
    }
    return bytes;
}

struct Recorded {
    std::string log;
    std::vector<std::string> starting, recording; // dumps at 2 s and at 50 s
};

Recorded record(const std::vector<std::string>& time_option) {
    Workspace ws;
    ws.copy_from_source("data/COAST/TOKYOWAN.CT3", "data/COAST/TOKYOWAN.CT3");
    ws.copy_from_source("data/LIGHT/TOKYOWAN.LT3", "data/LIGHT/TOKYOWAN.LT3");
    ws.write("capture.nmea", starting_receiver(60));
    std::vector<std::string> args = {"--gps", "file:capture.nmea", "--clock", "2025-06-01T08:30:00"};
    args.insert(args.end(), time_option.begin(), time_option.end());
    RunResult r = test_support::run_orika(
        ws, "key 2\nkey 2\nkey ENTER\nkey ENTER\nwait 2\ndump starting.txt\nwait 48\ndump recording.txt\nkey ESC\n",
        args);
    EXPECT_EQ(r.status, 0) << r.err;
    // The log's default name is given before the receiver is heard: the machine's date.
    return {ws.read("data/GPSLG/1250601"), read_dump_utf8(ws.dir() / "starting.txt"),
            read_dump_utf8(ws.dir() / "recording.txt")};
}

// Each sentence arrives early in its second, and the "now" line is written as
// it is taken: the dumps at 2 s and 50 s show the lines of 1 s and 49 s.
TEST(GpsTime, TheRecordsAndTheNowLineTakeTheReceiversTimeOnceItHasGivenADate) {
    track_test::TimeZoneForTest zone("JST-9");
    Recorded machine = record({});
    Recorded gps = record({"--time", "gps"});
    // Until the receiver's date, the machine's clock; then the receiver's, shown in Japan's time.
    EXPECT_EQ(machine.starting.at(1).substr(0, 15), " 08:30:01  now ");
    EXPECT_EQ(gps.starting.at(1).substr(0, 15), " 08:30:01  now ");
    EXPECT_EQ(machine.recording.at(1).substr(0, 15), " 08:30:49  now ");
    EXPECT_EQ(gps.recording.at(1).substr(0, 15), " 12:00:49  now ");
    // The first record at the first renewal, ten fixes after the first: the receiver's time.
    EXPECT_EQ(machine.log, "08:30:12 3516.80,N 13945.00,E NONE NONE\r\n") << machine.log;
    EXPECT_EQ(gps.log, "12:00:12 3516.80,N 13945.00,E NONE NONE\r\n") << gps.log;
    // At a fixed offset from UTC instead of the machine's zone.
    Recorded offset = record({"--time", "gps", "--utc-offset", "-03:00"});
    EXPECT_EQ(offset.recording.at(1).substr(0, 15), " 00:00:49  now ");
    EXPECT_EQ(offset.log, "00:00:12 3516.80,N 13945.00,E NONE NONE\r\n") << offset.log;
}

} // namespace
