// A capture file on the real clock: its reader thread paces it at the line rate.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "damaged_lines.h"
#include "nmea_test_text.h"
#include "gps/serial_port.h"
#include "gps/nmea_reader.h"
#include "gps_test_support.h"
#include "platform/clock.h"

namespace {

// The sentences taken show which lines get through, and the time taken shows the pace, so the test
// needs real time and lasts as long as the capture does at the line rate.
TEST(CaptureFileOnTheRealClock, DropsDamagedLinesAndEndsLinesAtCrAlone) {
    gps::SerialPort port;
    gps_test::use_real_time();
    gps_test::DamagedCapture damaged = gps_test::damaged_capture();
    auto capture = gps_test::open_capture(port, damaged.bytes);
    std::vector<std::string> got;
    NmeaSentence sentence;
    int64_t start = platform::real_monotonic_ms();
    // The count is tested before the read, so the loop stops at the last expected sentence and
    // does not wait for one more. A failed read also ends it, and the comparison below then shows
    // which sentences are lacking.
    while (got.size() < damaged.taken.size() && read_rmc_sentence(port, sentence) == RMC_READ_OK)
        got.emplace_back(sentence.view());
    int64_t elapsed = platform::real_monotonic_ms() - start;
    serial_close(port, &serial_config);
    EXPECT_EQ(got, damaged.taken);
    // At 480 bytes a second, comments left out: no faster, and no waiting for a line feed after a CR.
    size_t line_bytes = damaged.bytes.size() - damaged.bytes.find('\n') - 1;
    EXPECT_GE(elapsed, int64_t(line_bytes) * 1000 / 480 - 50);
    EXPECT_LE(elapsed, int64_t(line_bytes) * 1000 / 480 + 500);
}

TEST(CaptureFileOnTheRealClock, ASentenceEndedByCrAloneIsReadAsSoonAsItsCrArrives) {
    gps::SerialPort port;
    gps_test::use_real_time();
    std::string bytes;
    // Bytes of the capture up to and including each CR, counted from its start.
    std::vector<size_t> cr_at;
    for (int i = 0; i < 3; ++i) {
        bytes += gps_test::taken(gps_test::nmea("GPRMC,12000" + std::to_string(i) +
                                                ",A,3520.000,N,13945.000,E,5.5,90.0,010524,,")) + "\r";
        cr_at.push_back(bytes.size());
    }
    auto capture = gps_test::open_capture(port, bytes);
    int64_t start = platform::real_monotonic_ms();
    NmeaSentence sentence;
    // Each due time runs from the start of the capture, so lateness cannot add up unseen. With 60
    // bytes to a sentence, the three are due at 125, 250 and 375 ms.
    for (size_t due_bytes : cr_at) {
        ASSERT_EQ(read_rmc_sentence(port, sentence), RMC_READ_OK);
        int64_t due_ms = int64_t(due_bytes) * 1000 / 480;
        EXPECT_LE(platform::real_monotonic_ms() - start, due_ms + 150) << "no wait for a line feed that never comes";
    }
    serial_close(port, &serial_config);
}

} // namespace
