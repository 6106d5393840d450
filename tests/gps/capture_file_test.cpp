// A capture file on the real clock: its reader thread paces it at the line rate.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "damaged_lines.h"
#include "gps/nmea_reader.h"
#include "gps_test_support.h"
#include "platform/clock.h"

namespace {

TEST(CaptureFileOnTheRealClock, DropsDamagedLinesAndEndsLinesAtCrAlone) {
    gps_test::use_real_time();
    gps_test::DamagedCapture damaged = gps_test::damaged_capture();
    auto capture = gps_test::open_capture(damaged.bytes);
    std::vector<std::string> got;
    NmeaSentence sentence;
    int64_t start = platform::real_monotonic_ms();
    while (got.size() < damaged.taken.size() && read_rmc_sentence(sentence) == RMC_READ_OK)
        got.emplace_back(sentence.view());
    int64_t elapsed = platform::real_monotonic_ms() - start;
    gps_test::close_port();
    EXPECT_EQ(got, damaged.taken);
    // At 480 bytes a second, comments left out: no faster, and no waiting for a line feed after a CR.
    size_t line_bytes = damaged.bytes.size() - damaged.bytes.find('\n') - 1;
    EXPECT_GE(elapsed, int64_t(line_bytes) * 1000 / 480 - 50);
    EXPECT_LE(elapsed, int64_t(line_bytes) * 1000 / 480 + 500);
}

} // namespace
