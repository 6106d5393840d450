#include <gtest/gtest.h>
#include <string>

#include "gps/gps_source_option.h"
#include "gps/serial_driver.h"
#include "gps_test_support.h"
#include "platform/backend.h"
#include "platform/clock.h"

namespace {

// Moves the fake clock as a scripted run's wait does, so the capture delivers.
void let_time_pass(int64_t ms) {
    platform::clock_advance_fake(ms);
    platform::notify_clock_listeners();
}

std::string numbered_bytes(size_t count) {
    std::string s(count, '\0');
    for (size_t i = 0; i < count; ++i) s[i] = char(i % 251);
    return s;
}

class SerialDriver : public ::testing::Test {
protected:
    void SetUp() override { gps_test::use_fake_time(); }
};

TEST_F(SerialDriver, ConfigurationIsTheNmeaLine) {
    EXPECT_EQ(serial_config.port, 0);
    EXPECT_EQ(serial_config.baud, 4800);
    EXPECT_EQ(serial_config.data_bits, 8);
    EXPECT_EQ(serial_config.stop_bits, 1);
    EXPECT_EQ(serial_config.parity, 0);
    EXPECT_EQ(serial_config.xon_xoff, 0);
    EXPECT_EQ(serial_config.rts_cts, 1);
    auto capture = gps_test::open_capture("");
    ASSERT_NE(serial_handle, nullptr);
    EXPECT_EQ(serial_handle->flow_timeout_ticks, 3240);
    EXPECT_EQ(serial_handle->break_ticks, 4);
    EXPECT_EQ(serial_handle->lcr, 0x03);
    EXPECT_EQ(serial_handle->mcr, 0x0B);
    EXPECT_EQ(serial_handle->rts_cts, 1);
    EXPECT_EQ(serial_handle->cts_ready, 1);
    gps_test::close_port();
    EXPECT_EQ(serial_handle->mcr, 0) << "modem lines dropped at close";
}

TEST_F(SerialDriver, ReadsNothingWhenClosedOrEmpty) {
    EXPECT_EQ(serial_read_byte(), -1);
    auto capture = gps_test::open_capture("AB");
    EXPECT_EQ(serial_handle->rx_count, 0);
    EXPECT_EQ(serial_read_byte(), -1);
    let_time_pass(1000);
    EXPECT_EQ(serial_handle->rx_count, 2);
    EXPECT_EQ(serial_read_byte(), 'A');
    EXPECT_EQ(serial_read_byte(), 'B');
    EXPECT_EQ(serial_read_byte(), -1);
    EXPECT_EQ(serial_handle->rx_count, 0);
    gps_test::close_port();
    EXPECT_EQ(serial_read_byte(), -1);

    auto empty = gps_test::open_capture("");
    let_time_pass(1000);
    EXPECT_EQ(serial_read_byte(), -1) << "an empty capture delivers nothing";
    gps_test::close_port();
}

TEST_F(SerialDriver, EveryOpenStartsWithAnEmptyRing) {
    auto capture = gps_test::open_capture("0123456789");
    let_time_pass(1000);
    EXPECT_EQ(serial_handle->rx_count, 10);
    gps_test::close_port();
    serial_handle = serial_open(&serial_config);
    ASSERT_NE(serial_handle, nullptr);
    EXPECT_EQ(serial_handle->rx_count, 0);
    let_time_pass(1000);
    EXPECT_EQ(serial_read_byte(), '0') << "a capture plays from its start at every open";
    gps_test::close_port();
}

TEST_F(SerialDriver, HoldsTheSenderAtTheHighWaterMarkAndLosesNothing) {
    const std::string content = numbered_bytes(40000);
    auto capture = gps_test::open_capture(content);
    let_time_pass(200 * 1000); // all of it is due long before it is read

    EXPECT_GE(serial_handle->rx_count, RX_HIGH_WATER);
    EXPECT_LE(serial_handle->rx_count, RX_RING_SIZE);
    EXPECT_EQ(serial_handle->mcr & 0x02, 0) << "RTS dropped while held";

    std::string read;
    size_t most = 0;
    while (read.size() < content.size()) {
        int b = serial_read_byte();
        if (b < 0) {
            let_time_pass(100);
            continue;
        }
        read += char(b);
        if (read.size() % 1000 == 0) let_time_pass(10);
        most = std::max<size_t>(most, serial_handle->rx_count);
    }
    EXPECT_EQ(read, content);
    EXPECT_LE(most, RX_RING_SIZE);
    EXPECT_EQ(serial_handle->mcr & 0x02, 0x02) << "RTS raised again once read";
    gps_test::close_port();
}

TEST_F(SerialDriver, PeekShowsTheWaitingBytesAcrossTheRingsEnd) {
    const std::string content = numbered_bytes(RX_RING_SIZE + 5000);
    auto capture = gps_test::open_capture(content);
    let_time_pass(10 * 1000); // 4800 bytes
    serial_consume(4800);
    let_time_pass(60 * 1000); // up to the high-water mark, past the ring's end
    SerialPeek p = serial_peek();
    size_t waiting = serial_handle->rx_count;
    EXPECT_EQ(p.first_count + p.second_count, waiting);
    ASSERT_GT(p.second_count, 0u);
    EXPECT_EQ(p.first_count, RX_RING_SIZE - 4800);
    std::string seen(reinterpret_cast<const char*>(p.first), p.first_count);
    seen.append(reinterpret_cast<const char*>(p.second), p.second_count);
    EXPECT_EQ(seen, content.substr(4800, waiting));
    gps_test::close_port();
}

TEST_F(SerialDriver, OpenFailsWithTheSourceAndTheReason) {
    struct Case {
        std::string source;
        std::string reason;
    } cases[] = {
        {"/nonexistent/ttyUSB9", "no such device"},
        {"file:/nonexistent/capture.nmea", "No such file"},
        {"tcp://127.0.0.1:1", "no connection to 127.0.0.1:1: Connection refused"},
    };
    gps_test::TempFile not_a_terminal("plain file");
    for (const Case& c : cases) {
        std::string error;
        ASSERT_TRUE(set_gps_source(c.source, error)) << error;
        EXPECT_EQ(serial_open(&serial_config), nullptr) << c.source;
        std::string message = serial_open_error();
        EXPECT_NE(message.find("'" + c.source + "'"), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
    std::string error;
    ASSERT_TRUE(set_gps_source(not_a_terminal.path(), error));
    EXPECT_EQ(serial_open(&serial_config), nullptr);
    EXPECT_NE(std::string(serial_open_error()).find("not a terminal"), std::string::npos) << serial_open_error();
}

} // namespace
