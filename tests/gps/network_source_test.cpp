// NMEA over TCP and UDP from loopback peers, and gpsd's side of its protocol.
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "gps/gps_source_option.h"
#include "gps/nmea_reader.h"
#include "gps/serial_driver.h"
#include "gps/serial_port.h"
#include "gps_test_support.h"
#include "line_test_support.h"
#include "nmea_test_text.h"

namespace {

using gps_test::nmea;

// Port and address go in network byte order. INADDR_LOOPBACK keeps the peers reachable from this
// machine alone.
sockaddr_in loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// A peer that accepts connections one after another; serve(fd) talks to each.
class TcpPeer {
public:
    // Binding and listening finish before the thread starts, so once ok() is true a client can
    // connect even if the accept loop has not run yet. serve is copied into the thread and runs
    // there, so whatever it captures by reference must be declared before the peer and thus
    // outlive it.
    template <class Serve>
    TcpPeer(int port, Serve serve) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        int yes = 1;
        // Lets bind succeed while earlier connections on the same port are still in TIME_WAIT.
        setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in a = loopback(port);
        ok_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd_, 4) == 0;
        thread_ = std::thread([this, serve] {
            while (!done_) {
                pollfd p{fd_, POLLIN, 0};
                // The 50 ms limit brings the loop back to done_; a blocking accept with no client
                // would keep the destructor's join waiting.
                if (::poll(&p, 1, 50) <= 0) continue;
                int c = ::accept(fd_, nullptr, nullptr);
                if (c < 0) continue;
                // Counted before serve runs, so the count includes a connection still being
                // served.
                ++connections;
                serve(c, done_);
                ::close(c);
            }
        });
    }
    // The socket is closed only after the join, because the thread polls and accepts on it until
    // then. A serve that waits for long must watch the done flag it is given, or the join does not
    // return.
    ~TcpPeer() {
        done_ = true;
        thread_.join();
        ::close(fd_);
    }
    bool ok() const { return ok_; }
    std::atomic<int> connections{0};

private:
    int fd_;
    bool ok_ = false;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// MSG_NOSIGNAL turns a write to a closed connection into an error result, which is dropped here,
// where SIGPIPE would end the whole test program.
void send_all(int fd, const std::string& text) { (void)!::send(fd, text.data(), text.size(), MSG_NOSIGNAL); }

class NetworkSource : public ::testing::Test {
protected:
    NmeaSentence sentence;
    // The peers answer from real threads and sockets, so waits must last real time; a fake clock
    // could run through a time-out before a byte arrives.
    void SetUp() override { gps_test::use_real_time(); }
    void TearDown() override {
        if (port.open) serial_close(port, &serial_config);
    }
    void open(const std::string& source) {
        std::string error;
        ASSERT_TRUE(set_gps_source(port, source, error)) << error;
        serial_open(port, &serial_config, chartview::ChartView{});
        ASSERT_TRUE(port.open) << serial_open_error(port);
    }
    gps::SerialPort port;
};

TEST_F(NetworkSource, TcpPeerClosedIsConnectedAgain) {
    int net_port = gps_test::free_tcp_port();
    // Each connection gets one sentence numbered by the connection, then is closed.
    std::atomic<int> served{0};
    // The first connection gets 120001 and the second 120002, so the time field tells which
    // connection a sentence came from.
    TcpPeer peer(net_port, [&](int c, std::atomic<bool>&) {
        int n = ++served;
        send_all(c, nmea("GPRMC,12000" + std::to_string(n) + ",A,3527.450,N,13945.120,E,0.0,0.0,010124,,"));
    });
    ASSERT_TRUE(peer.ok());
    open("tcp://127.0.0.1:" + std::to_string(net_port));
    ASSERT_EQ(read_rmc_sentence(port, sentence), RMC_READ_OK);
    EXPECT_EQ(std::string(sentence.view()).substr(0, 14), "$GPRMC,120001,");
    // The peer has closed; the source connects again a second later.
    ASSERT_EQ(read_rmc_sentence(port, sentence), RMC_READ_OK);
    EXPECT_EQ(std::string(sentence.view()).substr(0, 14), "$GPRMC,120002,");
    // A lower bound, since the source may already have connected a third time after the second
    // close.
    EXPECT_GE(peer.connections, 2);
}

TEST_F(NetworkSource, AFastSenderIsHeldAtTheHighWaterMarkAndNothingIsLost) {
    int net_port = gps_test::free_tcp_port();
    std::string flood;
    // The running number makes each sentence different, so a lost, repeated or swapped piece shows
    // in the final comparison.
    for (int i = 0; flood.size() < 3 * RX_RING_SIZE; ++i)
        flood += nmea("GPGGA," + std::to_string(100000 + i) + ",3527.450,N,13945.120,E,1,08,0.9,5.0,M,36.7,M,,");
    // The connection stays open after the flood; a close would make the source connect again and
    // receive the flood a second time.
    TcpPeer peer(net_port, [&](int c, std::atomic<bool>& done) {
        send_all(c, flood);
        while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    });
    ASSERT_TRUE(peer.ok());
    open("tcp://127.0.0.1:" + std::to_string(net_port));
    // Waits at most 2 seconds (100 times 20 ms) for the ring to fill to the mark.
    for (int i = 0; i < 100 && port.status.rx_count < RX_HIGH_WATER; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the reader would go on now if it did not stop
    EXPECT_GE(port.status.rx_count, RX_HIGH_WATER);
    EXPECT_LE(port.status.rx_count, RX_RING_SIZE);
    EXPECT_EQ(port.status.mcr & 0x02, 0) << "held";

    std::string got;
    // The deadline turns a lost byte into a failed comparison instead of an endless loop.
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (got.size() < flood.size() && std::chrono::steady_clock::now() < give_up) {
        int b = serial_read_byte(port);
        // A negative result means no byte is there yet, which can happen while the held reader
        // starts again.
        if (b < 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        else
            got += char(b);
        EXPECT_LE(port.status.rx_count, RX_RING_SIZE);
    }
    // Comparing inside EXPECT_TRUE keeps a failure from printing both long strings.
    EXPECT_TRUE(got == flood) << "read " << got.size() << " of " << flood.size() << " bytes";
}

TEST_F(NetworkSource, UdpDatagrams) {
    int net_port = gps_test::free_udp_port();
    // The port must be open before anything is sent: a datagram to a port nobody has bound is
    // lost, not queued.
    open("udp://127.0.0.1:" + std::to_string(net_port));
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to = loopback(net_port);
    std::string gga = nmea("GPGGA,120000,3527.450,N,13945.120,E,1,08,0.9,5.0,M,36.7,M,,");
    std::string rmc = nmea("GPRMC,120000,A,3527.450,N,13945.120,E,0.0,0.0,010124,,");
    for (const std::string& d : {gga, rmc}) ::sendto(fd, d.data(), d.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    ::close(fd);
    ASSERT_EQ(read_rmc_sentence(port, sentence), RMC_READ_OK);
    EXPECT_EQ(sentence.view(), gps_test::taken(rmc));
}

TEST_F(NetworkSource, GpsdIsAskedForRawNmeaAndItsJsonIsLeftOut) {
    int net_port = gps_test::free_tcp_port();
    std::atomic<bool> asked_right{false};
    std::string rmc = nmea("GPRMC,120000,A,3527.450,N,13945.120,E,0.0,0.0,010124,,");
    TcpPeer gpsd(net_port, [&](int c, std::atomic<bool>& done) {
        send_all(c, "{\"class\":\"VERSION\",\"release\":\"3.22\",\"proto_major\":3,\"proto_minor\":14}\n");
        std::string got;
        char buf[256];
        // TCP may deliver the request in pieces, so they are joined until the newline.
        while (!done && got.find('\n') == std::string::npos) {
            pollfd p{c, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) return;
            got.append(buf, size_t(n));
        }
        // Set before the RMC sentence goes out, so it has its final value once the read below
        // succeeds. The comparison is exact: extra bytes around the request fail too.
        asked_right = got == "?WATCH={\"enable\":true,\"raw\":1}\n";
        send_all(c, "{\"class\":\"DEVICES\",\"devices\":[{\"class\":\"DEVICE\",\"path\":\"/dev/ttyUSB0\"}]}\n"
                    "{\"class\":\"WATCH\",\"enable\":true,\"raw\":1}\n" + rmc);
        while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    });
    ASSERT_TRUE(gpsd.ok());
    open("gpsd://127.0.0.1:" + std::to_string(net_port));
    ASSERT_EQ(read_rmc_sentence(port, sentence), RMC_READ_OK);
    EXPECT_EQ(sentence.view(), gps_test::taken(rmc));
    EXPECT_TRUE(asked_right);
}

} // namespace
