// Headless runs on the real clock (--clock real) against real receivers: a
// pseudo-terminal made by socat, and gpsd reading one. The fake clock of other
// scripted runs lets a three-second wait pass at once, before any of them delivers.
#include <atomic>
#include <chrono>
#include <ctime>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

#include "line_test_support.h"
#include "nmea_test_text.h"
#include "scripted_run.h"

namespace {

using test_support::read_dump_utf8;
using test_support::RunResult;
using test_support::Workspace;

const std::string FIX = gps_test::nmea("GPRMC,012345,A,3524.000,N,13950.000,E,4.2,350.0,010524,7.0,W");

// The receiver: a fix every 200 ms into the pseudo-terminal until the test is done.
class Receiver {
public:
    explicit Receiver(gps_test::PtyPair& pty)
        : thread_([this, &pty] {
              while (!done_) {
                  pty.write_feed(FIX);
                  std::this_thread::sleep_for(std::chrono::milliseconds(200));
              }
          }) {}
    ~Receiver() {
        done_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

std::string local_clock_text(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &tm);
    return text;
}

double children_cpu_seconds() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Region 2, the current position (key 1), three seconds of waiting, then the screen.
// The fix must be one taken during the run, stamped with the real time, after a
// wait of real time that left the processor idle.
void expect_real_fix(const std::string& gps, const std::vector<std::string>& more_options = {}) {
    Workspace ws;
    ws.write("data/COAST/TOKYOWAN.CT3", "35.2000,139.4000\r\n35.2500,139.4500\r\n");
    ws.write("data/LIGHT/TOKYOWAN.LT3", "0\r\n");
    double cpu_before = children_cpu_seconds();
    auto started = std::chrono::steady_clock::now();
    std::time_t start_time = std::time(nullptr);
    std::vector<std::string> options{"--gps", gps, "--clock", "real"};
    options.insert(options.end(), more_options.begin(), more_options.end());
    RunResult r = test_support::run_orika(ws, "key 2\nkey 1\nwait 3\ndump fix.txt\n", options);
    std::time_t end_time = std::time(nullptr);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    double cpu = children_cpu_seconds() - cpu_before;
    ASSERT_EQ(r.status, 0) << r.err;

    auto screen = read_dump_utf8(ws.dir() / "fix.txt");
    EXPECT_NE(screen[1].find("GPS FIX ONE SHOT"), std::string::npos) << screen[1];
    EXPECT_NE(screen[7].find("35ﾟ24.00'N"), std::string::npos) << screen[7];
    EXPECT_NE(screen[8].find("139ﾟ50.00'E"), std::string::npos) << screen[8];
    bool stamped_in_run = false;
    for (std::time_t t = start_time; t <= end_time; ++t)
        stamped_in_run = stamped_in_run || screen[2].rfind(" " + local_clock_text(t) + "  Renewed", 0) == 0;
    EXPECT_TRUE(stamped_in_run) << "fix time " << screen[2] << ", run from " << local_clock_text(start_time);
    EXPECT_GE(seconds, 3.0) << "the wait takes real time";
    EXPECT_LT(cpu, 1.0) << "a waiting run keeps no core busy";
}

TEST(RealClockScenario, AFixFromASerialLineIsShownWithTheRealTime) {
    if (!gps_test::have_program("socat")) GTEST_SKIP() << "needs socat (Debian package socat)";
    gps_test::TempDir dir;
    gps_test::PtyPair pty(dir.path());
    ASSERT_TRUE(pty.ready());
    Receiver receiver(pty);
    expect_real_fix(pty.device());
}

TEST(RealClockScenario, AReceiverAt38400IsReadWithGpsBaud) {
    if (!gps_test::have_program("socat")) GTEST_SKIP() << "needs socat (Debian package socat)";
    gps_test::TempDir dir;
    gps_test::PtyPair pty(dir.path());
    ASSERT_TRUE(pty.ready());
    Receiver receiver(pty);
    expect_real_fix(pty.device(), {"--gps-baud", "38400"});
}

// An AIS receiver's NMEA port at its own 38400 bit/s, beside the (simulated) GPS:
// its target is listed on the recording screen.
TEST(RealClockScenario, AnAisReceiverAt38400IsReadWithAisBaud) {
    if (!gps_test::have_program("socat")) GTEST_SKIP() << "needs socat (Debian package socat)";
    gps_test::TempDir dir;
    gps_test::PtyPair pty(dir.path());
    ASSERT_TRUE(pty.ready());
    std::atomic<bool> done{false};
    std::thread ais([&] {
        while (!done) {
            pty.write_feed("!AIVDM,1,1,,B,13aDp<PP000IwSlN?Wm@0?wN2<1T,0*29\r\n");
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    Workspace ws;
    ws.write("data/COAST/TOKYOWAN.CT3", "35.2000,139.4000\r\n35.2500,139.4500\r\n");
    ws.write("data/LIGHT/TOKYOWAN.LT3", "0\r\n");
    RunResult r = test_support::run_orika(
        ws, "key 2\nkey 2\nkey ENTER\nkey ENTER\nwait 2\nkey T\nwait 1.5\ndump-overlays list.txt\nkey ESC\n",
        {"--gps", "sim", "--ais", pty.device(), "--ais-baud", "38400", "--clock", "real"});
    done = true;
    ais.join();
    ASSERT_EQ(r.status, 0) << r.err;
    auto list = test_support::read_overlay_texts(ws.dir() / "list.txt", "targets");
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front(), "targets 0 0  AIS targets     1");
}

TEST(RealClockScenario, AFixFromGpsdIsShownWithTheRealTime) {
    if (!gps_test::have_program("socat") || !gps_test::have_program("gpsd"))
        GTEST_SKIP() << "needs socat and gpsd (Debian packages socat, gpsd)";
    gps_test::TempDir dir;
    gps_test::PtyPair pty(dir.path());
    ASSERT_TRUE(pty.ready());
    Receiver receiver(pty);
    int port = gps_test::free_tcp_port();
    gps_test::ChildProcess gpsd({"gpsd", "-N", "-n", "-b", "-S", std::to_string(port), pty.device()});
    ASSERT_TRUE(gpsd.started());
    bool listening = false;
    for (int i = 0; i < 50 && !listening; ++i) {
        int fd = gps_test::connect_loopback(port);
        if ((listening = fd >= 0)) ::close(fd);
        else std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(listening) << "gpsd listens on " << port;
    expect_real_fix("gpsd://127.0.0.1:" + std::to_string(port));
}

} // namespace
