/*
 * Sends batches of NMEA sentences to a serial device, to TCP readers that connect here, or to one
 * UDP destination. parse_nmea_output_target turns the user's text into a target, and
 * open_nmea_output opens it as one of three classes behind the same interface. Serial and TCP
 * share Peer, which queues what the system has not taken yet. There are no threads here: accepting
 * readers, noticing hang-ups, reopening a device and emptying the queues all happen inside send,
 * so they advance only as often as it is called.
 */
#include "platform/nmea_output.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "platform/clock.h"
#include "platform/gps_source/gps_source.h"
#include "platform/gps_source/network_socket.h"
#include "platform/gps_source/serial_device.h"
#include "platform/readable_text.h"

namespace platform {
namespace {

constexpr int64_t REOPEN_INTERVAL_MS = 1000;
// The system's part of a TCP reader's bound (Linux keeps about twice this).
constexpr int READER_SEND_BUFFER = 2048;
// Room in the system for every reader that may connect between two batches: each
// batch admits all that wait.
constexpr int LISTEN_BACKLOG = MAX_NMEA_READERS;

// One reader's descriptor, written without blocking; what the system did not take
// yet waits here, in order, so a sentence is never cut.
struct Peer {
    int fd = -1;
    // Chooses between send and write, as send works on sockets only.
    bool is_socket = true;
    std::string pending;

    // The batch is queued whole or not at all; false when the descriptor failed.
    bool offer(const std::string& batch) {
        // A batch that does not fit is dropped, but the loop below still tries to move the older
        // bytes. Cutting a batch to fit would break a sentence.
        if (pending.size() + batch.size() <= MAX_QUEUED_BYTES_PER_READER) pending += batch;
        while (!pending.empty()) {
            // MSG_NOSIGNAL turns a reader's hang-up into an error instead of a SIGPIPE. Plain
            // write has no such flags, so a serial descriptor must itself be non-blocking or this
            // would stall.
            ssize_t n = is_socket ? ::send(fd, pending.data(), pending.size(), MSG_NOSIGNAL | MSG_DONTWAIT)
                                  : ::write(fd, pending.data(), pending.size());
            if (n > 0) {
                // If the system takes 120 of 300 bytes, the other 180 stay in front of the next
                // batch.
                pending.erase(0, size_t(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            // A full system buffer is no failure: the rest waits for the next call. A write that
            // takes 0 bytes counts as failed, which also keeps the loop from spinning.
            return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
        return true;
    }

    // What a TCP reader sent is read and dropped; false when it has hung up.
    bool drain_input() {
        char scratch[512];
        // At most 16 reads of 512 bytes a batch, so a reader that sends without pause cannot hold
        // up the output.
        for (int i = 0; i < 16; ++i) {
            ssize_t n = ::recv(fd, scratch, sizeof scratch, MSG_DONTWAIT);
            if (n > 0) continue;
            if (n == 0) return false;
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        }
        return true;
    }

    void close() {
        if (fd >= 0) ::close(fd);
        // The -1 marks the peer as closed, for the reopening in SerialOutput and the erasing in
        // TcpOutput, and makes a second close harmless.
        fd = -1;
        pending.clear();
    }
};

class SerialOutput final : public NmeaOutput {
public:
    SerialOutput(const NmeaOutputTarget& target, int fd) : target_(target) {
        peer_.fd = fd;
        peer_.is_socket = false;
    }
    ~SerialOutput() override { peer_.close(); }

    void send(const std::string& sentences) override {
        int64_t now = real_monotonic_ms();
        // A closed device is tried at most once in REOPEN_INTERVAL_MS. The clock is the real
        // monotonic one, so a scripted run's fake time does not affect it.
        if (peer_.fd < 0 && now >= next_open_ms_) {
            // send has no way to report a failure, so the reason is dropped; reader_count shows 0
            // meanwhile.
            std::string ignored;
            peer_.fd = open_serial_device(target_.path, line_settings(target_), ignored);
            next_open_ms_ = now + REOPEN_INTERVAL_MS;
        }
        if (peer_.fd >= 0 && !peer_.offer(sentences)) {
            // Unplugged: tried again a second later, with the sentences of then.
            peer_.close();
            next_open_ms_ = now + REOPEN_INTERVAL_MS;
        }
    }
    int reader_count() const override { return peer_.fd >= 0 ? 1 : 0; }
    size_t queued_bytes() const override { return peer_.pending.size(); }

    static GpsLineSettings line_settings(const NmeaOutputTarget& target) {
        GpsLineSettings line;
        line.baud = target.baud;
        line.rts_cts = false; // an autopilot's input seldom wires CTS back
        return line;
    }

private:
    NmeaOutputTarget target_;
    Peer peer_;
    int64_t next_open_ms_ = 0;
};

class TcpOutput final : public NmeaOutput {
public:
    // Takes over the listening descriptors and closes them in the destructor.
    explicit TcpOutput(std::vector<int> listeners) : listeners_(std::move(listeners)) {}
    ~TcpOutput() override {
        for (int fd : listeners_) ::close(fd);
        for (Peer& r : readers_) r.close();
    }

    void send(const std::string& sentences) override {
        // Comes first, so that a reader who has just connected gets this batch already.
        accept_readers();
        for (Peer& r : readers_)
            if (!r.drain_input() || !r.offer(sentences)) r.close();
        // Erased after the loop, since erasing inside it would invalidate the iteration.
        std::erase_if(readers_, [](const Peer& r) { return r.fd < 0; });
    }
    int reader_count() const override { return int(readers_.size()); }
    size_t queued_bytes() const override {
        size_t n = 0;
        for (const Peer& r : readers_) n += r.pending.size();
        return n;
    }

private:
    void accept_readers() {
        for (int l : listeners_) {
            // Runs until accept fails, normally because nobody is waiting. The listeners must be
            // non-blocking, or send would hang here.
            for (;;) {
                int fd = ::accept4(l, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (fd < 0) break;
                // A reader over the limit is accepted and closed at once, so it sees the
                // connection end instead of waiting in the backlog.
                if (int(readers_.size()) >= MAX_NMEA_READERS) {
                    ::close(fd);
                    continue;
                }
                int size = READER_SEND_BUFFER;
                setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
                Peer p;
                p.fd = fd;
                readers_.push_back(std::move(p));
            }
        }
    }

    std::vector<int> listeners_;
    std::vector<Peer> readers_;
};

class UdpOutput final : public NmeaOutput {
public:
    explicit UdpOutput(int fd) : fd_(fd) {}
    ~UdpOutput() override { ::close(fd_); }
    // One datagram a batch; a datagram nobody receives is simply lost.
    void send(const std::string& sentences) override {
        ::send(fd_, sentences.data(), sentences.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    // UDP does not tell who listens, so the one destination counts as a reader.
    int reader_count() const override { return 1; }
    size_t queued_bytes() const override { return 0; }

private:
    int fd_;
};

std::unique_ptr<NmeaOutput> open_tcp(const NmeaOutputTarget& t, std::string& error) {
    AddressList addresses;
    if (!resolve(t.host, t.port, SOCK_STREAM, true, addresses, error)) return nullptr;
    std::vector<int> listeners;
    int err = 0;
    take_address_sockets(addresses, true, [&](int fd, const addrinfo& ai) {
        int yes = 1;
        // Lets the port be bound again soon after a restart, while old connections are still in
        // TIME_WAIT.
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // IPv4 and IPv6 each get a socket of their own.
        if (ai.ai_family == AF_INET6) setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &yes, sizeof yes);
        if (::bind(fd, ai.ai_addr, ai.ai_addrlen) != 0 || ::listen(fd, LISTEN_BACKLOG) != 0) return false;
        listeners.push_back(fd);
        return true;
    }, err);
    // One listening socket is enough: an error is reported only when no address could be used.
    if (listeners.empty()) {
        error = "cannot listen on TCP port " + std::to_string(t.port) + ": " + std::strerror(err);
        return nullptr;
    }
    return std::make_unique<TcpOutput>(std::move(listeners));
}

std::unique_ptr<NmeaOutput> open_udp(const NmeaOutputTarget& t, std::string& error) {
    AddressList addresses;
    if (!resolve(t.host, t.port, SOCK_DGRAM, false, addresses, error)) return nullptr;
    int err = 0, connected = -1;
    take_address_sockets(addresses, false, [&](int fd, const addrinfo& ai) {
        int yes = 1;
        // Must come before connect, which Linux refuses for a broadcast address without this
        // option.
        setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &yes, sizeof yes); // a boat's network often listens on broadcast
        // On UDP this sends nothing; it fixes the destination, so that send needs no address.
        if (::connect(fd, ai.ai_addr, ai.ai_addrlen) != 0) return false;
        connected = fd;
        return true;
    }, err);
    if (connected < 0) {
        error = "cannot send to " + t.host + ":" + std::to_string(t.port) + ": " + std::strerror(err);
        return nullptr;
    }
    return std::make_unique<UdpOutput>(connected);
}

} // namespace

bool parse_nmea_output_target(const std::string& text, NmeaOutputTarget& target, std::string& error) {
    // Filled in apart and copied at the end, so a refused text leaves the caller's target
    // unchanged.
    NmeaOutputTarget t;
    t.text = text;
    auto fail = [&](const std::string& why) {
        error = "the NMEA output " + quoted(text) + " " + why;
        return false;
    };
    // The cast keeps bytes from 0x80 up, as in UTF-8 names, from being negative and so taken for
    // control characters.
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return fail("holds a control character");
    if (size_t scheme_end = text.find("://"); scheme_end != std::string::npos) {
        std::string scheme = text.substr(0, scheme_end);
        std::string authority = text.substr(scheme_end + 3);
        if (!authority.empty() && authority.back() == '/') authority.pop_back();
        bool port_given = false;
        if (scheme == "tcp") {
            t.kind = NmeaOutputKind::tcp_listen;
            if (!parse_host_port(authority, t.host, t.port, port_given) || !port_given)
                return fail("is not tcp://:PORT or tcp://HOST:PORT");
        } else if (scheme == "udp") {
            t.kind = NmeaOutputKind::udp;
            if (!parse_host_port(authority, t.host, t.port, port_given) || !port_given || t.host.empty())
                return fail("is not udp://HOST:PORT");
        } else {
            return fail("has an unknown kind " + quoted(scheme + "://") + " (tcp:// and udp:// are known)");
        }
    } else {
        if (text.empty()) return fail("is empty");
        t.kind = NmeaOutputKind::serial_device;
        t.path = text;
    }
    target = t;
    return true;
}

std::unique_ptr<NmeaOutput> open_nmea_output(const NmeaOutputTarget& target, std::string& error) {
    switch (target.kind) {
    case NmeaOutputKind::tcp_listen: return open_tcp(target, error);
    case NmeaOutputKind::udp: return open_udp(target, error);
    case NmeaOutputKind::serial_device: break;
    }
    // This first open must succeed, so a wrong path is reported at once. Later failures are
    // retried quietly by SerialOutput::send.
    int fd = open_serial_device(target.path, SerialOutput::line_settings(target), error);
    if (fd < 0) {
        error = target.path + ": " + error;
        return nullptr;
    }
    return std::make_unique<SerialOutput>(target, fd);
}

} // namespace platform
