/*
 * Drives the serial port through a capture file played on the fake clock, and checks the receive
 * ring, the modem lines and the messages of a failed open. Bytes arrive only when a test moves the
 * clock, so the usual order is to open a capture, let time pass, and then read, consume or peek.
 * The capture is paced like a 4800 baud line, so the time passed decides how many bytes can be
 * waiting.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "gps/gps_source_option.h"
#include "gps/serial_driver.h"
#include "gps/serial_port.h"
#include "gps_test_support.h"
#include "platform/backend.h"
#include "platform/clock.h"

namespace {

// Moves the fake clock as a scripted run's wait does, so the capture delivers.
void let_time_pass(int64_t ms) {
    // The clock moves first, so that the listeners notified next already see the new time.
    platform::clock_advance_fake(ms);
    platform::notify_clock_listeners();
}

// Bytes counting from 0 to 250 and round again, so a lost, doubled or swapped byte shows when the
// contents are compared. The text holds zero bytes and must be handled by its length.
std::string numbered_bytes(size_t count) {
    std::string s(count, '\0');
    for (size_t i = 0; i < count; ++i) s[i] = char(i % 251);
    return s;
}

class SerialDriver : public ::testing::Test {
protected:
    void SetUp() override { gps_test::use_fake_time(); }
    gps::SerialPort port;
};

TEST_F(SerialDriver, ConfigurationIsTheNmeaLine) {
    EXPECT_EQ(serial_config.port, 0);
    // With a start bit, eight data bits and a stop bit, a byte takes ten bits, so 4800 baud
    // carries 480 bytes a second. The waiting times in the tests below rest on this.
    EXPECT_EQ(serial_config.baud, 4800);
    EXPECT_EQ(serial_config.data_bits, 8);
    EXPECT_EQ(serial_config.stop_bits, 1);
    EXPECT_EQ(serial_config.parity, 0);
    EXPECT_EQ(serial_config.xon_xoff, 0);
    EXPECT_EQ(serial_config.rts_cts, 1);
    auto capture = gps_test::open_capture(port, "");
    ASSERT_TRUE(port.open);
    EXPECT_EQ(port.status.flow_timeout_ticks, 3240);
    EXPECT_EQ(port.status.break_ticks, 4);
    EXPECT_EQ(port.status.lcr, 0x03);
    EXPECT_EQ(port.status.mcr, 0x0B);
    EXPECT_EQ(port.status.rts_cts, 1);
    EXPECT_EQ(port.status.cts_ready, 1);
    serial_close(port, &serial_config);
    EXPECT_EQ(port.status.mcr, 0) << "modem lines dropped at close";
}

TEST_F(SerialDriver, ReadsNothingWhenClosedOrEmpty) {
    EXPECT_EQ(serial_read_byte(port), -1);
    auto capture = gps_test::open_capture(port, "AB");
    // Opening alone delivers nothing: no time has passed on the fake clock, so neither byte is due
    // yet.
    EXPECT_EQ(port.status.rx_count, 0);
    EXPECT_EQ(serial_read_byte(port), -1);
    let_time_pass(1000);
    EXPECT_EQ(port.status.rx_count, 2);
    EXPECT_EQ(serial_read_byte(port), 'A');
    EXPECT_EQ(serial_read_byte(port), 'B');
    EXPECT_EQ(serial_read_byte(port), -1);
    EXPECT_EQ(port.status.rx_count, 0);
    serial_close(port, &serial_config);
    EXPECT_EQ(serial_read_byte(port), -1);

    auto empty = gps_test::open_capture(port, "");
    let_time_pass(1000);
    EXPECT_EQ(serial_read_byte(port), -1) << "an empty capture delivers nothing";
    serial_close(port, &serial_config);
}

// The ten bytes are received but never read before the close. The reopened port must not show them
// as waiting, yet must deliver them again once time passes, beginning with '0'.
TEST_F(SerialDriver, EveryOpenStartsWithAnEmptyRing) {
    auto capture = gps_test::open_capture(port, "0123456789");
    let_time_pass(1000);
    EXPECT_EQ(port.status.rx_count, 10);
    serial_close(port, &serial_config);
    serial_open(port, &serial_config, chartview::ChartView{});
    ASSERT_TRUE(port.open);
    EXPECT_EQ(port.status.rx_count, 0);
    let_time_pass(1000);
    EXPECT_EQ(serial_read_byte(port), '0') << "a capture plays from its start at every open";
    serial_close(port, &serial_config);
}

TEST_F(SerialDriver, HoldsTheSenderAtTheHighWaterMarkAndLosesNothing) {
    const std::string content = numbered_bytes(40000);
    auto capture = gps_test::open_capture(port, content);
    // 40000 bytes at 480 a second are due after about 84 seconds, so after 200 only the full ring
    // holds the sender back.
    let_time_pass(200 * 1000); // all of it is due long before it is read

    // The count may run past the high-water mark before the sender stops, but never past the
    // ring's size, where unread bytes would be overwritten.
    EXPECT_GE(port.status.rx_count, RX_HIGH_WATER);
    EXPECT_LE(port.status.rx_count, RX_RING_SIZE);
    EXPECT_EQ(port.status.mcr & 0x02, 0) << "RTS dropped while held";

    std::string read;
    size_t most = 0;
    while (read.size() < content.size()) {
        int b = serial_read_byte(port);
        // Negative means nothing is waiting, so byte values from 128 to 250 must come back as
        // positive numbers. Time has to pass here, or no more would arrive.
        if (b < 0) {
            let_time_pass(100);
            continue;
        }
        read += char(b);
        // Lets the source deliver while the ring still holds bytes, not just when it has run
        // empty, so refilling during reading is tried too.
        if (read.size() % 1000 == 0) let_time_pass(10);
        most = std::max<size_t>(most, port.status.rx_count);
    }
    EXPECT_EQ(read, content);
    EXPECT_LE(most, RX_RING_SIZE);
    EXPECT_EQ(port.status.mcr & 0x02, 0x02) << "RTS raised again once read";
    serial_close(port, &serial_config);
}

TEST_F(SerialDriver, PeekShowsTheWaitingBytesAcrossTheRingsEnd) {
    const std::string content = numbered_bytes(RX_RING_SIZE + 5000);
    auto capture = gps_test::open_capture(port, content);
    let_time_pass(10 * 1000); // 4800 bytes
    // Moves the read position to 4800 in the ring, so that the next filling has to wrap round its
    // end.
    serial_consume(port, 4800);
    let_time_pass(60 * 1000); // up to the high-water mark, past the ring's end
    SerialPeek p = serial_peek(port);
    size_t waiting = port.status.rx_count;
    EXPECT_EQ(p.first_count + p.second_count, waiting);
    // Without a second part the bytes did not wrap, and the comparisons below would prove nothing
    // about the ring's end.
    ASSERT_GT(p.second_count, 0u);
    // The first part runs from position 4800 to the ring's end; the second goes on from its start.
    EXPECT_EQ(p.first_count, RX_RING_SIZE - 4800);
    std::string seen(reinterpret_cast<const char*>(p.first), p.first_count);
    seen.append(reinterpret_cast<const char*>(p.second), p.second_count);
    EXPECT_EQ(seen, content.substr(4800, waiting));
    serial_close(port, &serial_config);
}

TEST_F(SerialDriver, OpenFailsWithTheSourceAndTheReason) {
    struct Case {
        std::string source;
        std::string reason;
    };
    std::vector<Case> cases = {
        {"/nonexistent/ttyUSB9", "no such device"},
        {"file:/nonexistent/capture.nmea", "No such file"},
        {"file:/dev/zero", "is a character device"},
        {"tcp://127.0.0.1:1", "no connection to 127.0.0.1:1: Connection refused"},
    };
    // A capture must be a regular file: a device or a FIFO would hold the
    // program in open() or feed it forever.
    std::string fifo = testing::TempDir() + "orika-capture-fifo-" + std::to_string(::getpid());
    ::unlink(fifo.c_str());
    // Asserted, because without the FIFO its case would fail to open for another reason, that the
    // file does not exist.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    cases.push_back({"file:" + fifo, "is a FIFO"});
    gps_test::TempFile not_a_terminal("plain file");
    for (const Case& c : cases) {
        std::string error;
        // Setting the source succeeds even for one that cannot be opened; the failure and its
        // reason come from serial_open.
        ASSERT_TRUE(set_gps_source(port, c.source, error)) << error;
        EXPECT_EQ(serial_open(port, &serial_config, chartview::ChartView{}), nullptr) << c.source;
        std::string message = serial_open_error(port);
        EXPECT_NE(message.find("'" + c.source + "'"), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
    std::string error;
    // Given without "file:", the path is taken as a serial device, so an ordinary file is refused
    // here although it would do as a capture.
    ASSERT_TRUE(set_gps_source(port, not_a_terminal.path(), error));
    EXPECT_EQ(serial_open(port, &serial_config, chartview::ChartView{}), nullptr);
    EXPECT_NE(std::string(serial_open_error(port)).find("not a terminal"), std::string::npos) << serial_open_error(port);
    ::unlink(fifo.c_str());
}

} // namespace
