/*
 * Opens a serial device and puts it into raw mode with the requested speed, framing and flow
 * control. The old terminal settings are read first, changed and written back, so flags not
 * touched here keep their value. Once the descriptor is open, the other two functions work on it:
 * one switches RTS, the other reads error counters and CTS. Failures of the open come back as a
 * message with the descriptor already closed.
 */
#include "platform/gps_source/serial_device.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace platform {
namespace {

// Exact matches only: termios takes speed constants, not numbers, so a rate outside the table is
// refused instead of rounded.
bool speed_of(long baud, speed_t& speed) {
    static const struct {
        long baud;
        speed_t speed;
    } table[] = {{1200, B1200},     {2400, B2400},     {4800, B4800},     {9600, B9600},
                 {19200, B19200},   {38400, B38400},   {57600, B57600},   {115200, B115200},
                 {230400, B230400}, {460800, B460800}, {921600, B921600}};
    for (const auto& e : table)
        if (e.baud == baud) {
            speed = e.speed;
            return true;
        }
    return false;
}

tcflag_t size_flag(int data_bits) {
    switch (data_bits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
    }
}

// The parity bits of a PC line control register: bit 0 enable, bit 1 even, bit 2 stick.
tcflag_t parity_flags(int parity) {
    // Without bit 0 the other bits have no effect. 5 (binary 101) gives PARENB, PARODD and CMSPAR,
    // which is mark; 3 (binary 011) gives PARENB alone, which is even.
    if (!(parity & 1)) return 0;
    tcflag_t f = PARENB;
    bool even = parity & 2, stick = parity & 4;
    if (!even) f |= PARODD;
    if (stick) f |= CMSPAR; // stick parity: odd bit pattern gives mark, even gives space
    return f;
}

std::string reason_for(int err) {
    switch (err) {
    case ENOENT: return "no such device (is the receiver plugged in?)";
    case EACCES:
    case EPERM:
        return "permission denied; serial ports belong to the dialout group: "
               "run 'sudo adduser $USER dialout' and log in again";
    case ENOTTY: return "not a terminal, so not a serial port";
    case EBUSY: return "the device is busy (another program holds it)";
    default: return std::strerror(err);
    }
}

} // namespace

int open_serial_device(const std::string& path, const GpsLineSettings& line, std::string& error) {
    speed_t speed;
    if (!speed_of(line.baud, speed)) {
        error = "the bit rate " + std::to_string(line.baud) + " is not supported";
        return -1;
    }
    // O_NOCTTY keeps the device from becoming the program's controlling terminal; O_NONBLOCK keeps
    // open() from waiting for a carrier signal.
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = reason_for(errno);
        return -1;
    }
    termios t{};
    if (!isatty(fd) || tcgetattr(fd, &t) != 0) {
        error = reason_for(ENOTTY);
        ::close(fd);
        return -1;
    }
    cfmakeraw(&t);
    // Cleared first because the flags below are only ever added; a second stop bit or parity left
    // by an earlier user would otherwise stay on.
    t.c_cflag &= ~(CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS);
    // CLOCAL ignores the carrier line, so a receiver that does not drive it can still be read;
    // CREAD enables reception.
    t.c_cflag |= size_flag(line.data_bits) | CLOCAL | CREAD;
    if (line.stop_bits == 2) t.c_cflag |= CSTOPB;
    t.c_cflag |= parity_flags(line.parity);
    if (line.rts_cts) t.c_cflag |= CRTSCTS;
    if (line.parity & 1) t.c_iflag |= INPCK;
    if (line.xon_xoff) t.c_iflag |= IXON | IXOFF;
    // With VMIN at 0 an idle line could make read() return 0, which the reader takes for a lost
    // device.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    cfsetispeed(&t, speed);
    cfsetospeed(&t, speed);
    if (tcsetattr(fd, TCSANOW, &t) != 0) {
        error = reason_for(errno);
        ::close(fd);
        return -1;
    }
    // Whatever the line held before the open is not ours to read.
    tcflush(fd, TCIFLUSH);
    int lines = TIOCM_DTR | TIOCM_RTS;
    // The result is ignored on purpose: a device without modem lines can still deliver bytes.
    ioctl(fd, TIOCMBIS, &lines);
    return fd;
}

void set_serial_rts(int fd, bool on) {
    int rts = TIOCM_RTS;
    ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &rts);
}

bool read_serial_line_status(int fd, GpsLineStatus& status) {
    serial_icounter_struct counts{};
    if (ioctl(fd, TIOCGICOUNT, &counts) != 0) return false;
    status.framing_errors = counts.frame;
    status.parity_errors = counts.parity;
    // Bytes lost in the hardware and in the driver's buffer are reported as one number.
    status.overrun_errors = counts.overrun + counts.buf_overrun;
    int lines = 0;
    // If the modem lines cannot be read, cts keeps the caller's value and the counts still stand.
    if (ioctl(fd, TIOCMGET, &lines) == 0) status.cts = lines & TIOCM_CTS;
    return true;
}

} // namespace platform
