// A real gpsd, started on loopback over a pseudo-terminal, read through gpsd://.
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>

#include "gps/gps_source_option.h"
#include "gps/nmea_reader.h"
#include "gps/serial_driver.h"
#include "gps/serial_port.h"
#include "gps_test_support.h"
#include "line_test_support.h"

namespace {

TEST(GpsdSource, ReadsTheRawSentencesOfTheDaemonsReceiver) {
    gps::SerialPort port;
    if (!gps_test::have_program("socat") || !gps_test::have_program("gpsd"))
        GTEST_SKIP() << "needs socat and gpsd (Debian packages socat, gpsd)";
    gps_test::use_real_time();
    // Destroyed in reverse order: gpsd is stopped first, then socat, and the folder with the
    // terminals' links goes last.
    gps_test::TempDir dir;
    gps_test::PtyPair pty(dir.path());
    ASSERT_TRUE(pty.ready());
    int net_port = gps_test::free_tcp_port();
    // -N keeps gpsd in the foreground, so the spawned pid stays the daemon's and can be stopped;
    // -n makes it read the receiver without waiting for a client.
    gps_test::ChildProcess gpsd({"gpsd", "-N", "-n", "-b", "-S", std::to_string(net_port), pty.device()});
    ASSERT_TRUE(gpsd.started());

    // A real receiver's log, a line every 50 ms, over and over until the test is done.
    std::string log = gps_test::read_file(gps_test::data_dir() / "logs" / "ublox-lea-4h.log");
    std::atomic<bool> done{false};
    std::thread receiver([&] {
        size_t at = 0;
        while (!done) {
            size_t end = log.find('\n', at);
            // No further line end: start again at the top. An offset equal to the log's size ends
            // up here too, before log[at] is looked at.
            if (end == std::string::npos) {
                at = 0;
                continue;
            }
            if (log[at] != '#') pty.write_feed(log.substr(at, end + 1 - at));
            at = end + 1;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });

    std::string error;
    ASSERT_TRUE(set_gps_source(port, "gpsd://127.0.0.1:" + std::to_string(net_port), error)) << error;
    // gpsd takes a moment to listen; the first open may find nobody there yet.
    for (int i = 0; i < 50 && !(serial_open(port, &serial_config, chartview::ChartView{})); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(port.open) << serial_open_error(port);
    int r = RMC_READ_TIMEOUT;
    NmeaSentence sentence;
    // A read without a sentence is tried again, four reads at most.
    for (int i = 0; port.open && i < 4 && r != RMC_READ_OK; ++i) r = read_rmc_sentence(port, sentence);
    done = true;
    receiver.join();
    if (port.open) serial_close(port, &serial_config);
    // Asserted only after the join and the close, since a failed ASSERT leaves the test at once.
    ASSERT_EQ(r, RMC_READ_OK);
    EXPECT_EQ(std::string(sentence.view()).rfind("$GPRMC,", 0), 0u) << sentence.view();
    // The first 40 characters must occur in the log as they are; the sentence's end is not
    // compared.
    EXPECT_NE(log.find(std::string(sentence.view()).substr(0, 40)), std::string::npos) << "one of the log's own";
}

} // namespace
