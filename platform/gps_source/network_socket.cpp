/*
 * Opens TCP and UDP sockets from a host name and port and sends text over them. Both kinds resolve
 * the name to a list of addresses and try these in turn until one works, keeping the last error
 * for the message. The sockets are non-blocking from the start, so connecting and sending wait in
 * poll() instead. A descriptor that is returned belongs to the caller; those that failed are
 * closed here.
 */
#include "platform/gps_source/network_socket.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/clock.h"

namespace platform {
namespace {

constexpr int CONNECT_TIMEOUT_MS = 3000;

// An IPv6 address gets brackets so that its colons stay apart from the port's: "::1" and 2947 give
// "[::1]:2947".
std::string where(const std::string& host, int port) {
    return (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

// One address: a non-blocking connect, waited for with the stop descriptor beside it.
int connect_one(const addrinfo* ai, int stop_fd, int64_t deadline, int& err) {
    int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
    if (fd < 0) {
        err = errno;
        return -1;
    }
    if (::connect(fd, ai->ai_addr, ai->ai_addrlen) == 0) return fd;
    if (errno != EINPROGRESS) {
        err = errno;
        ::close(fd);
        return -1;
    }
    for (;;) {
        // Worked out anew on each pass, so an interrupted poll() does not lengthen the wait. A
        // poll() that times out also ends here, with ETIMEDOUT.
        int64_t left = deadline - real_monotonic_ms();
        if (left <= 0) {
            err = ETIMEDOUT;
            break;
        }
        pollfd p[2] = {{fd, POLLOUT, 0}, {stop_fd, POLLIN, 0}};
        // A stop_fd of -1 means that there is nothing to stop the wait, and only the socket is
        // polled.
        int n = ::poll(p, stop_fd >= 0 ? 2 : 1, int(left));
        if (n < 0 && errno == EINTR) continue;
        // Looked at before the socket, so a stop wins even when the connection is ready in the
        // same moment.
        if (n > 0 && stop_fd >= 0 && (p[1].revents & POLLIN)) {
            err = ECANCELED;
            break;
        }
        if (n > 0) {
            // A writable socket only shows that the connect has finished; SO_ERROR tells whether
            // it succeeded (0) or why not.
            socklen_t len = sizeof err;
            if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
            if (err == 0) return fd;
            break;
        }
    }
    ::close(fd);
    return -1;
}

} // namespace

bool resolve(const std::string& host, int port, int socktype, bool passive, AddressList& out, std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = socktype;
    hints.ai_flags = passive ? AI_PASSIVE : 0;
    std::string service = std::to_string(port);
    int rc = getaddrinfo(host.empty() ? nullptr : host.c_str(), service.c_str(), &hints, &out.list);
    if (rc != 0) {
        error = (host.empty() ? std::string("the local address") : "the host name " + host) + ": " + gai_strerror(rc);
        return false;
    }
    return true;
}

int connect_tcp(const std::string& host, int port, int stop_fd, std::string& error) {
    AddressList addresses;
    if (!resolve(host, port, SOCK_STREAM, false, addresses, error)) return -1;
    // One deadline for all addresses, so a name with several of them does not multiply the three
    // seconds.
    int64_t deadline = real_monotonic_ms() + CONNECT_TIMEOUT_MS;
    int err = 0;
    for (const addrinfo* ai = addresses.list; ai; ai = ai->ai_next) {
        int fd = connect_one(ai, stop_fd, deadline, err);
        if (fd >= 0) return fd;
        // A stop or a spent deadline would end the next attempt too; other errors, such as a
        // refused connection, move on to the next address.
        if (err == ECANCELED || err == ETIMEDOUT) break;
    }
    error = "no connection to " + where(host, port) + ": " +
            (err == ETIMEDOUT ? std::string("no answer within 3 seconds") : std::strerror(err));
    return -1;
}

int take_address_sockets(const AddressList& addresses, bool every,
                         const std::function<bool(int fd, const addrinfo& address)>& take, int& err) {
    int kept = 0;
    for (const addrinfo* ai = addresses.list; ai && (every || kept == 0); ai = ai->ai_next) {
        int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
        if (fd >= 0 && take(fd, *ai)) {
            ++kept;
            continue;
        }
        // Saved before close(), which may overwrite errno.
        err = errno;
        if (fd >= 0) ::close(fd);
    }
    return kept;
}

int bind_udp(const std::string& host, int port, std::string& error) {
    AddressList addresses;
    if (!resolve(host, port, SOCK_DGRAM, true, addresses, error)) return -1;
    int err = 0, bound = -1;
    // With every unset, the first address that binds ends the search. The lambda must return
    // straight after a failed bind(), since errno is read from there.
    take_address_sockets(addresses, false, [&](int fd, const addrinfo& ai) {
        int yes = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(fd, ai.ai_addr, ai.ai_addrlen) != 0) return false;
        bound = fd;
        return true;
    }, err);
    if (bound < 0) error = "cannot receive on UDP port " + std::to_string(port) + ": " + std::strerror(err);
    return bound;
}

bool send_text(int fd, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error return; without it SIGPIPE would by
        // default end the process.
        ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The send buffer is full: wait up to a second for room, then give the connection up.
            // Each further wait gets a full second again.
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, 1000) > 0) continue;
        }
        return false;
    }
    return true;
}

} // namespace platform
