/*
 * An atomic flag holds the answer, and an eventfd written by raise only cuts a poll short.
 */
#include "platform/gps_source/stop_signal.h"

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform {

StopSignal::StopSignal() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

StopSignal::~StopSignal() {
    if (fd_ >= 0) ::close(fd_);
}

void StopSignal::raise() {
    // Set before the write, so a waiter woken through the descriptor already finds the flag true.
    raised_ = true;
    uint64_t one = 1;
    if (fd_ >= 0) (void)!::write(fd_, &one, sizeof one);
}

bool StopSignal::wait(int ms) const {
    if (raised_) return true;
    pollfd p{fd_, POLLIN, 0};
    while (::poll(&p, 1, ms) < 0 && errno == EINTR) {
    }
    return raised_;
}

} // namespace platform
