// The recording's clock: the machine's until the receiver has given a moment
// (with --time gps), then the receiver's, run on by the program's clock; shown
// in the machine's zone or at a fixed offset.
#include "track/record_clock.h"

#include <gtest/gtest.h>

#include "tests/track/track_test_support.h"

namespace {

constexpr int64_t MACHINE_MS = 1748779200000;  // 2025-06-01T12:00:00Z: a year behind ...
constexpr int64_t RECEIVER_MS = 1780282800000; // ... 2026-06-01T03:00:00Z, the receiver's

struct Case {
    const char* what;
    bool follows_receiver;
    std::optional<int> utc_offset_minutes;
    bool receiver_heard;
    int64_t later_ms; // program clock after the receiver's moment
    int64_t seconds;  // since 1970, UTC
    const char* text;
    int year; // local
};

TEST(RecordClock, TheMachinesClockUntilTheReceiverGivesAMomentThenTheReceiversRunOn) {
    track_test::TimeZoneForTest zone("JST-9");
    const Case cases[] = {
        {"the machine's clock", false, std::nullopt, true, 0, MACHINE_MS / 1000, "21:00:00", 2025},
        {"--time gps, nothing heard yet", true, std::nullopt, false, 0, MACHINE_MS / 1000, "21:00:00", 2025},
        {"--time gps, the receiver's moment", true, std::nullopt, true, 0, RECEIVER_MS / 1000, "12:00:00", 2026},
        {"run on between its sentences", true, std::nullopt, true, 61999, RECEIVER_MS / 1000 + 61, "12:01:01", 2026},
        {"at a fixed offset", true, -3 * 60, true, 0, RECEIVER_MS / 1000, "00:00:00", 2026},
        {"the machine's at an offset", true, 5 * 60 + 30, false, 0, MACHINE_MS / 1000, "17:30:00", 2025},
    };
    for (const Case& c : cases) {
        track::RecordClock clock;
        clock.follows_receiver = c.follows_receiver;
        clock.utc_offset_minutes = c.utc_offset_minutes;
        if (c.receiver_heard) track::take_receiver_utc(clock, RECEIVER_MS, MACHINE_MS);
        int64_t seconds = track::record_clock_seconds(clock, MACHINE_MS + c.later_ms);
        EXPECT_EQ(seconds, c.seconds) << c.what;
        EXPECT_EQ(track::record_clock_text(clock, seconds), c.text) << c.what;
        EXPECT_EQ(track::record_local_time(clock, seconds).year, c.year) << c.what;
    }
}

TEST(RecordClock, EachMomentHeardSetsItAnewSoThatTheReceiverLeadsItsDrift) {
    track::RecordClock clock;
    clock.follows_receiver = true;
    track::take_receiver_utc(clock, RECEIVER_MS, MACHINE_MS);
    // The machine runs half a second fast over the next ten minutes.
    track::take_receiver_utc(clock, RECEIVER_MS + 600000, MACHINE_MS + 600500);
    EXPECT_EQ(track::record_clock_seconds(clock, MACHINE_MS + 600500), RECEIVER_MS / 1000 + 600);
}

} // namespace
