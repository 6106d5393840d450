// A real serial line: a pseudo-terminal pair made by socat, read as a device.
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "gps/gps_source_option.h"
#include "gps/nmea_reader.h"
#include "gps/serial_driver.h"
#include "gps/serial_port.h"
#include "gps_test_support.h"
#include "line_test_support.h"
#include "nmea_test_text.h"
#include "platform/clock.h"

namespace {

using gps_test::nmea;

// The read tests write GGA ahead of RMC on purpose: a read has to pass over the first sentence and
// return the second.
const std::string RMC = nmea("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W");
const std::string GGA = nmea("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");

class SerialLine : public ::testing::Test {
protected:
    NmeaSentence sentence;
    void SetUp() override {
        if (!gps_test::have_program("socat")) GTEST_SKIP() << "needs socat (Debian package socat)";
        gps_test::use_real_time();
        pty = std::make_unique<gps_test::PtyPair>(dir.path());
        ASSERT_TRUE(pty->ready());
        std::string error;
        ASSERT_TRUE(set_gps_source(port, pty->device(), error)) << error;
        serial_open(port, &serial_config, chartview::ChartView{});
        ASSERT_TRUE(port.open) << serial_open_error(port);
    }
    void TearDown() override {
        // GoogleTest runs this after a skipped or failed SetUp too, when the port may never have
        // been opened, hence the check.
        if (port.open) serial_close(port, &serial_config);
    }

    // Reads until an RMC sentence comes, over at most a few time-outs.
    int read_within(int attempts) {
        // The timeout value is what a call with no attempts returns. Otherwise each result but
        // RMC_READ_OK is tried again, and the last one is returned.
        int r = RMC_READ_TIMEOUT;
        while (attempts-- > 0 && (r = read_rmc_sentence(port, sentence)) != RMC_READ_OK) {
        }
        return r;
    }

    // Declared before `pty`, which is built on its path: members are destroyed in reverse order,
    // so the pair goes while its directory still stands.
    gps_test::TempDir dir;
    std::unique_ptr<gps_test::PtyPair> pty;
    gps::SerialPort port;
};

TEST_F(SerialLine, IsSetToTheNmeaLineSettings) {
    // Line settings belong to the terminal and not to a descriptor, so a second open sees what
    // serial_open set. O_NOCTTY keeps the device from becoming the test's controlling terminal.
    int fd = ::open(pty->device().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    termios t{};
    ASSERT_EQ(tcgetattr(fd, &t), 0);
    ::close(fd);
    EXPECT_EQ(cfgetispeed(&t), speed_t(B4800));
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB), 0u) << "no parity, one stop bit";
    EXPECT_NE(t.c_cflag & CRTSCTS, 0u);
    EXPECT_NE(t.c_cflag & CLOCAL, 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u) << "raw";
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u);
}

// An AIS receiver's port, or a fast GPS: the bit rate of --gps-baud and --ais-baud.
TEST_F(SerialLine, OpensAtTheBitRateAskedAndReadsThere) {
    // SetUp has already opened the port at the default rate, so it is closed, given the new rate
    // and opened again. TearDown closes this second opening.
    serial_close(port, &serial_config);
    std::string error;
    ASSERT_TRUE(set_serial_baud(port, 38400, "--gps-baud", error)) << error;
    serial_open(port, &serial_config, chartview::ChartView{});
    ASSERT_TRUE(port.open) << serial_open_error(port);
    int fd = ::open(pty->device().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    termios t{};
    ASSERT_EQ(tcgetattr(fd, &t), 0);
    ::close(fd);
    EXPECT_EQ(cfgetispeed(&t), speed_t(B38400));
    EXPECT_EQ(cfgetospeed(&t), speed_t(B38400));
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8)) << "the rest as NMEA lays it down";
    ASSERT_TRUE(pty->write_feed(GGA + RMC));
    ASSERT_EQ(read_within(2), RMC_READ_OK);
    EXPECT_EQ(sentence.view(), gps_test::taken(RMC));
}

TEST_F(SerialLine, ReadsTheReceiversSentences) {
    ASSERT_TRUE(pty->write_feed(GGA + RMC));
    int64_t start = platform::real_monotonic_ms();
    ASSERT_EQ(read_rmc_sentence(port, sentence), RMC_READ_OK);
    EXPECT_EQ(sentence.view(), gps_test::taken(RMC));
    EXPECT_LT(platform::real_monotonic_ms() - start, 1000) << "the arrival ends the wait";
}

TEST_F(SerialLine, AReceiverPluggedOutAndInAgainIsReadAgain) {
    ASSERT_TRUE(pty->write_feed(RMC));
    ASSERT_EQ(read_rmc_sentence(port, sentence), RMC_READ_OK);
    pty->stop(); // the device goes away
    EXPECT_EQ(serial_read_byte(port), '\n') << "the CR ended the sentence, its LF waits";
    // With the other end gone and the LF taken, nothing is left to read, and the port must say so
    // instead of repeating a byte.
    EXPECT_EQ(serial_read_byte(port), -1);
    ASSERT_TRUE(pty->restart());
    // The device is reopened within a second or so; the receiver talks meanwhile.
    std::string rmc_2 = nmea("GPRMC,123600,A,4807.100,N,01131.100,E,022.4,084.4,230394,003.1,W");
    // Written by the test and read by the receiver thread, so it has to be atomic.
    std::atomic<bool> done{false};
    std::thread receiver([&] {
        while (!done) {
            pty->write_feed(rmc_2);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    int r = read_within(3);
    // The thread is stopped and joined before the assertion, because a failing ASSERT returns at
    // once, and destroying a thread that is still joinable ends the whole program.
    done = true;
    receiver.join();
    ASSERT_EQ(r, RMC_READ_OK);
    EXPECT_EQ(sentence.view(), gps_test::taken(rmc_2));
}

} // namespace
