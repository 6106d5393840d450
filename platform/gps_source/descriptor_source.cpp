// The sources read through a descriptor (serial device, gpsd, TCP, UDP), each by a
// thread of its own that plays the receive interrupt.
#include <cerrno>
#include <cstring>
#include <functional>
#include <poll.h>
#include <thread>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/gps_source/gps_source.h"
#include "platform/gps_source/json_line_filter.h"
#include "platform/gps_source/line_end.h"
#include "platform/gps_source/network_socket.h"
#include "platform/gps_source/serial_device.h"
#include "platform/gps_source/stop_signal.h"
#include "platform/idle.h"

namespace platform {
namespace {

// Also the shortest gap between losing a line and the first new try, as run() waits before it
// calls the opener.
constexpr int REOPEN_INTERVAL_MS = 1000;
// While the ring is at its high-water mark the reader looks this often whether it has room again.
constexpr int THROTTLE_POLL_MS = 100;
constexpr int LINE_STATUS_INTERVAL_MS = 1000;
const char* const GPSD_WATCH_RAW = "?WATCH={\"enable\":true,\"raw\":1}\n";

// Driver counters need not start at zero on an open, so only the growth since the baseline is
// reported: 9 framing errors now against 7 at the open give 2. CTS is a state, not a count, and
// passes through as it is now.
GpsLineStatus since(const GpsLineStatus& now, const GpsLineStatus& base) {
    GpsLineStatus s = now;
    s.framing_errors -= base.framing_errors;
    s.parity_errors -= base.parity_errors;
    s.overrun_errors -= base.overrun_errors;
    return s;
}

// One thread serves the descriptor: run() polls it, read_once() moves bytes into the sink, and a
// failed read sets fd_ to -1, which sends run() back to the opener until it succeeds. fd_ and the
// flags need no lock, because the constructor touches them before the thread starts and the
// destructor only after it has ended.
class DescriptorSource final : public GpsSource {
public:
    using Opener = std::function<int(int stop_fd, std::string& error)>;

    DescriptorSource(Opener opener, int fd, GpsSourceKind kind, GpsByteSink& sink)
        : opener_(std::move(opener)), fd_(fd), kind_(kind), sink_(sink) {
        // Must come before the thread starts, since it writes to the sink and to state that the
        // thread uses from then on.
        took_opened_line();
        thread_ = std::thread([this] { run(); });
    }

    ~DescriptorSource() override {
        // The order matters: the signal ends a wait or poll, the join ensures that nobody uses or
        // replaces fd_ any more, and only then is it closed.
        stop_.raise();
        thread_.join();
        if (fd_ >= 0) ::close(fd_);
    }

private:
    bool serial() const { return kind_ == GpsSourceKind::serial_device; }

    // Run after every successful open. The filter starts afresh because a connection lost inside a
    // JSON line would otherwise leave it dropping the first NMEA line of the next one.
    void took_opened_line() {
        filter_ = JsonLineFilter{};
        throttled_ = false; // a fresh open raises RTS
        sink_.throttled(false);
        has_line_status_ = serial() && read_serial_line_status(fd_, line_base_);
    }

    void lost() {
        ::close(fd_);
        fd_ = -1;
    }

    void set_throttle(bool on) {
        // run() calls this on every pass, so only a change reaches the modem line and the sink.
        if (throttled_ == on) return;
        throttled_ = on;
        if (serial()) set_serial_rts(fd_, !on);
        sink_.throttled(on);
    }

    void report_line_status() {
        int64_t now = real_monotonic_ms();
        if (!has_line_status_ || now < next_status_ms_) return;
        next_status_ms_ = now + LINE_STATUS_INTERVAL_MS;
        GpsLineStatus s;
        if (read_serial_line_status(fd_, s)) sink_.line_status(since(s, line_base_));
    }

    void read_once() {
        uint8_t buf[4096];
        // store() accepts no more than free_space(), so the read is capped by it; the filter can
        // only shrink the count.
        size_t room = std::min(sizeof buf, sink_.free_space());
        ssize_t n = ::read(fd_, buf, room);
        if (n > 0) {
            size_t kept = kind_ == GpsSourceKind::gpsd ? filter_.filter(buf, size_t(n)) : size_t(n);
            sink_.store(buf, kept);
            // The program acts on whole sentences, so only a line end is worth a wake-up.
            if (find_line_end(buf, kept) || sink_.at_high_water()) idle_wake();
            return;
        }
        // Only for UDP is a read of 0 bytes harmless; on the other kinds it means the stream has
        // ended.
        if (n == 0 && kind_ == GpsSourceKind::udp) return; // an empty datagram
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
        lost(); // end of stream, unplugged device, reset connection
    }

    void run() {
        while (!stop_.raised()) {
            if (fd_ < 0) {
                if (stop_.wait(REOPEN_INTERVAL_MS)) break;
                std::string ignored;
                fd_ = opener_(stop_.fd(), ignored);
                if (fd_ >= 0) took_opened_line();
                continue;
            }
            if (sink_.at_high_water()) {
                set_throttle(true);
                // Nothing is read meanwhile, so the bytes wait in the kernel's buffers. Waiting on
                // the stop signal instead of sleeping keeps the destructor quick.
                stop_.wait(THROTTLE_POLL_MS);
                continue;
            }
            set_throttle(false);
            // The stop descriptor is polled too, so a silent line does not delay the end. The
            // time-out lets the serial status be reported even when no bytes arrive.
            pollfd p[2] = {{fd_, POLLIN, 0}, {stop_.fd(), POLLIN, 0}};
            int n = ::poll(p, 2, LINE_STATUS_INTERVAL_MS);
            if (stop_.raised()) break;
            if (serial()) report_line_status();
            // Hang-up and error also lead to a read, whose result tells whether the line is lost.
            if (n > 0 && (p[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) read_once();
        }
    }

    Opener opener_;
    int fd_;
    GpsSourceKind kind_;
    GpsByteSink& sink_;
    StopSignal stop_;
    JsonLineFilter filter_;
    bool throttled_ = false;
    bool has_line_status_ = false;
    GpsLineStatus line_base_;
    int64_t next_status_ms_ = 0;
    std::thread thread_;
};

// The watch request belongs to the opening because gpsd needs it anew on each connection, reopened
// ones included.
int open_gpsd(const GpsSourceAddress& a, int stop_fd, std::string& error) {
    int fd = connect_tcp(a.host, a.port, stop_fd, error);
    if (fd < 0) return -1;
    if (!send_text(fd, GPSD_WATCH_RAW)) {
        error = "gpsd closed the connection";
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

std::unique_ptr<GpsSource> open_gps_source(const GpsSourceAddress& address, const GpsLineSettings& line,
                                           GpsByteSink& sink, std::string& error) {
    // The lambdas copy the address and settings, as the reader calls them again long after this
    // function has returned.
    DescriptorSource::Opener opener;
    switch (address.kind) {
    case GpsSourceKind::serial_device:
        opener = [path = address.path, line](int, std::string& e) { return open_serial_device(path, line, e); };
        break;
    case GpsSourceKind::gpsd:
        opener = [address](int stop_fd, std::string& e) { return open_gpsd(address, stop_fd, e); };
        break;
    case GpsSourceKind::tcp:
        opener = [address](int stop_fd, std::string& e) { return connect_tcp(address.host, address.port, stop_fd, e); };
        break;
    case GpsSourceKind::udp:
        opener = [address](int, std::string& e) { return bind_udp(address.host, address.port, e); };
        break;
    case GpsSourceKind::capture_file:
        error = "a capture file is opened with its tape";
        return nullptr;
    case GpsSourceKind::simulator:
        error = "the simulated receiver is opened with its stream";
        return nullptr;
    }
    // No stop signal exists yet, hence -1. A failure of this first open goes to the caller; later
    // ones are only retried.
    int fd = opener(-1, error);
    if (fd < 0) return nullptr;
    return std::make_unique<DescriptorSource>(std::move(opener), fd, address.kind, sink);
}

} // namespace platform
