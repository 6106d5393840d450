// The autopilot output over real lines: TCP readers on loopback (one of them
// stalled, one gone), a pseudo-terminal made by socat, UDP datagrams. What
// arrives is read by pynmea2.
#include "platform/nmea_output.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "line_test_support.h"
#include "nmea_reading.h"
#include "route/autopilot_sentences.h"

namespace {

using namespace std::chrono_literals;
using route_test::lines_of;
using route_test::pynmea2_command;
using route_test::run_command;

constexpr float MIN = 1.0f / 60;

// One renewal's sentences on leg 1 of a route whose destination is named dest.
std::string batch(const std::string& dest = "B") {
    Route r{"", {{"A", 35.0f, 139.0f}, {dest, 35.0f + 10 * MIN, 139.0f}}};
    LegSteering s = steer_leg(r, 1, VesselFix{35.0f + 5 * MIN, 139.0f + MIN, 0.0f, 6.0f}, -6.0f, 0.1f);
    FollowingStep step;
    step.steering = s;
    return route_sentences(r, step, 'A');
}

// A loopback TCP connection, made with a small receive buffer when asked. One
// not waited for is under way when this returns (one the system cannot queue
// would stall the connect).
int connect_loopback(int port, int receive_buffer = 0, bool wait = true) {
    int fd = ::socket(AF_INET, SOCK_STREAM | (wait ? 0 : SOCK_NONBLOCK), 0);
    if (receive_buffer > 0) setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof receive_buffer);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 && (wait || errno != EINPROGRESS)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The output listening on the loopback port.
std::unique_ptr<platform::NmeaOutput> listen_on_loopback(int port) {
    platform::NmeaOutputTarget target;
    std::string error;
    EXPECT_TRUE(platform::parse_nmea_output_target("tcp://127.0.0.1:" + std::to_string(port), target, error));
    auto out = platform::open_nmea_output(target, error);
    EXPECT_TRUE(out) << error;
    return out;
}

// Sends a batch every 20 ms until the reader is done (at most 20 s).
template <typename Done>
void send_until(platform::NmeaOutput& out, const std::string& sentences, Done done) {
    for (int i = 0; i < 1000 && !done(); ++i) {
        out.send(sentences);
        std::this_thread::sleep_for(20ms);
    }
}

TEST(NmeaOutputTarget, TextsAndTheirMeaning) {
    struct Case {
        const char* text;
        bool ok;
        platform::NmeaOutputKind kind;
        const char* host_or_path;
        int port;
    } cases[] = {
        {"/dev/ttyUSB1", true, platform::NmeaOutputKind::serial_device, "/dev/ttyUSB1", 0},
        {"tcp://:10110", true, platform::NmeaOutputKind::tcp_listen, "", 10110},
        {"tcp://127.0.0.1:2000/", true, platform::NmeaOutputKind::tcp_listen, "127.0.0.1", 2000},
        {"udp://192.168.1.255:10110", true, platform::NmeaOutputKind::udp, "192.168.1.255", 10110},
        {"udp://[::1]:10110", true, platform::NmeaOutputKind::udp, "::1", 10110},
        {"udp://:10110", false, {}, "", 0},
        {"tcp://:0", false, {}, "", 0},
        {"tcp://host", false, {}, "", 0},
        {"http://x:1", false, {}, "", 0},
        {"", false, {}, "", 0},
        {"/dev/tty\nUSB0", false, {}, "", 0},
    };
    for (const Case& c : cases) {
        platform::NmeaOutputTarget t;
        std::string error;
        ASSERT_EQ(platform::parse_nmea_output_target(c.text, t, error), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_NE(error.find("the NMEA output"), std::string::npos) << error;
            continue;
        }
        EXPECT_EQ(t.kind, c.kind) << c.text;
        EXPECT_EQ(t.kind == platform::NmeaOutputKind::serial_device ? t.path : t.host, c.host_or_path) << c.text;
        EXPECT_EQ(t.port, c.port) << c.text;
    }
}

TEST(NmeaOutput, TcpReadersGetWholeSentencesWhileAStalledOneBlocksNothing) {
    int port = gps_test::free_tcp_port();
    auto out = listen_on_loopback(port);
    ASSERT_TRUE(out);

    int stalled = connect_loopback(port, 1024);
    ASSERT_GE(stalled, 0);
    int gone = connect_loopback(port);
    ASSERT_GE(gone, 0);
    out->send(batch());
    EXPECT_EQ(out->reader_count(), 2);
    ::close(gone);
    // Far more than the stalled reader can take: the rest is dropped, not queued.
    for (int i = 0; i < 100; ++i) out->send(batch());
    EXPECT_GT(out->queued_bytes(), 0u);
    EXPECT_LE(out->queued_bytes(), platform::MAX_QUEUED_BYTES_PER_READER);
    EXPECT_EQ(out->reader_count(), 1);

    auto reader = std::async(std::launch::async, [&] {
        return run_command(pynmea2_command("tcp://127.0.0.1:" + std::to_string(port), 60));
    });
    size_t most_queued = 0;
    send_until(*out, batch(), [&] {
        most_queued = std::max(most_queued, out->queued_bytes());
        return reader.wait_for(0ms) == std::future_status::ready;
    });
    route_test::Command got = reader.get();
    ASSERT_EQ(got.status, 0) << got.out;
    std::vector<std::string> lines = lines_of(got.out);
    ASSERT_EQ(lines.size(), 60u);
    for (size_t i = 0; i < lines.size(); ++i) {
        const char* type = i % 3 == 0 ? "ECRMB|A|0.82|L|A|B|" : i % 3 == 1 ? "ECAPB|A|A|0.82|L|" : "ECXTE|A|A|0.82|L|";
        EXPECT_EQ(lines[i].rfind(type, 0), 0u) << i << ": " << lines[i];
    }
    // The stalled reader held no more than its bound; the finished one is let go.
    EXPECT_LE(most_queued, platform::MAX_QUEUED_BYTES_PER_READER);
    out->send(batch());
    EXPECT_EQ(out->reader_count(), 1);

    // When it reads again it gets whole sentences, and the new ones after them.
    std::string received;
    char buf[4096];
    bool marked = false;
    for (int i = 0; i < 200 && !marked; ++i) {
        out->send(batch("MARK"));
        ssize_t n;
        while ((n = ::recv(stalled, buf, sizeof buf, MSG_DONTWAIT)) > 0) received.append(buf, size_t(n));
        marked = received.find(",MARK,") != std::string::npos;
        std::this_thread::sleep_for(10ms);
    }
    ::close(stalled);
    EXPECT_TRUE(marked);
    received.erase(received.rfind("\r\n") + 2); // the sentence being received last may be cut by the close
    gps_test::TempDir dir;
    std::string file = dir.path() + "/stalled.nmea";
    FILE* f = std::fopen(file.c_str(), "wb");
    std::fwrite(received.data(), 1, received.size(), f);
    std::fclose(f);
    route_test::Command check = run_command(pynmea2_command(file));
    EXPECT_EQ(check.status, 0) << check.out; // every sentence whole, checksums right
}

// Readers that connect at once wait in the system until the next batch, which
// admits every one of them up to the cap; one more is let go at once.
TEST(NmeaOutput, EveryWaitingReaderIsAdmittedAtTheNextBatchUpToTheCap) {
    int port = gps_test::free_tcp_port();
    auto out = listen_on_loopback(port);
    ASSERT_TRUE(out);
    std::vector<int> readers;
    for (int i = 0; i < platform::MAX_NMEA_READERS; ++i) {
        readers.push_back(connect_loopback(port, 0, false));
        ASSERT_GE(readers.back(), 0);
    }
    std::this_thread::sleep_for(200ms);
    out->send(batch());
    EXPECT_EQ(out->reader_count(), platform::MAX_NMEA_READERS);
    int one_more = connect_loopback(port);
    ASSERT_GE(one_more, 0);
    out->send(batch());
    EXPECT_EQ(out->reader_count(), platform::MAX_NMEA_READERS);
    char buf[64];
    timeval wait{5, 0};
    setsockopt(one_more, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    EXPECT_EQ(::recv(one_more, buf, sizeof buf, 0), 0) << "the reader past the cap is let go";
    ::close(one_more);
    for (int fd : readers) ::close(fd);
}

TEST(NmeaOutput, ASerialLineCarriesTheSentencesAndComesBackAfterAnUnplug) {
    if (!gps_test::have_program("socat")) GTEST_SKIP() << "socat is not installed";
    gps_test::TempDir dir;
    gps_test::PtyPair pty(dir.path());
    ASSERT_TRUE(pty.ready());
    platform::NmeaOutputTarget target;
    std::string error;
    ASSERT_TRUE(platform::parse_nmea_output_target(pty.device(), target, error));
    auto out = platform::open_nmea_output(target, error);
    ASSERT_TRUE(out) << error;
    for (int round = 0; round < 2; ++round) {
        auto reader = std::async(std::launch::async, [&] { return run_command(pynmea2_command(pty.feed(), 6)); });
        send_until(*out, batch(), [&] { return reader.wait_for(0ms) == std::future_status::ready; });
        route_test::Command got = reader.get();
        ASSERT_EQ(got.status, 0) << got.out;
        std::vector<std::string> lines = lines_of(got.out);
        ASSERT_EQ(lines.size(), 6u) << round;
        // The reader may start in the middle of a batch; the sentences follow in order.
        std::vector<std::string> kinds;
        for (const std::string& l : lines) kinds.push_back(l.substr(0, 5));
        for (size_t i = 1; i < kinds.size(); ++i)
            EXPECT_EQ(kinds[i], kinds[i - 1] == "ECRMB" ? "ECAPB" : kinds[i - 1] == "ECAPB" ? "ECXTE" : "ECRMB");
        if (round == 0) {
            pty.stop(); // unplugged: the sends go nowhere, and nothing waits
            for (int i = 0; i < 5; ++i) out->send(batch());
            EXPECT_EQ(out->reader_count(), 0);
            ASSERT_TRUE(pty.restart());
        }
    }
}

TEST(NmeaOutput, UdpSendsOneDatagramABatch) {
    int port = gps_test::free_udp_port();
    int receiver = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(receiver, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    platform::NmeaOutputTarget target;
    std::string error;
    ASSERT_TRUE(platform::parse_nmea_output_target("udp://127.0.0.1:" + std::to_string(port), target, error));
    auto out = platform::open_nmea_output(target, error);
    ASSERT_TRUE(out) << error;
    out->send(batch());
    char buf[1024];
    timeval wait{5, 0};
    setsockopt(receiver, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    ssize_t n = ::recv(receiver, buf, sizeof buf, 0);
    ::close(receiver);
    ASSERT_GT(n, 0);
    EXPECT_EQ(std::string(buf, size_t(n)), batch());
    // With nobody listening any more the sends still return.
    for (int i = 0; i < 3; ++i) out->send(batch());
}

TEST(NmeaOutput, TargetsThatCannotBeOpenedSaySo) {
    platform::NmeaOutputTarget target;
    std::string error;
    ASSERT_TRUE(platform::parse_nmea_output_target("/nonexistent/ttyUSB9", target, error));
    EXPECT_FALSE(platform::open_nmea_output(target, error));
    EXPECT_NE(error.find("/nonexistent/ttyUSB9: "), std::string::npos) << error;
    int port = gps_test::free_tcp_port();
    ASSERT_TRUE(platform::parse_nmea_output_target("tcp://127.0.0.1:" + std::to_string(port), target, error));
    auto first = platform::open_nmea_output(target, error);
    ASSERT_TRUE(first) << error;
    EXPECT_FALSE(platform::open_nmea_output(target, error));
    EXPECT_NE(error.find("cannot listen on TCP port"), std::string::npos) << error;
}

} // namespace
