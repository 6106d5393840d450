#pragma once
// The GPS serial line for the whole run: the source chosen with --gps and, while
// it is open, its status record, its receive ring and the reader that fills it.
#include <memory>
#include <optional>
#include <string>

#include "gps/receive_ring.h"
#include "gps/serial_driver.h"
#include "platform/gps_source/gps_source.h"

namespace gps {

struct FixPosition {
    float lat, lon; // degrees, north and east (0 to 360) positive
};

struct SerialPort {
    // The first serial port until set_gps_source chooses another.
    SerialPort();
    // Closes the port if it is open.
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    platform::GpsSourceAddress address;
    // --gps-baud, --ais-baud: a serial device's bit rate in place of the line
    // settings' (4800); the other sources have none.
    std::optional<long> baud;
    // For a file: source, the capture with its place, kept until another source is chosen.
    std::unique_ptr<platform::CaptureTape> tape;
    SerialPortStatus status{};
    ReceiveRing ring{status};
    std::unique_ptr<platform::GpsSource> source; // the reader, while open
    bool open = false;
    std::string open_error; // why the last serial_open failed
    int end_hook = 0;       // the program-end hook that closes it, while open
    // Where the last fix that a screen took from it lay (the palette follows the
    // sun there); none before the first.
    std::optional<FixPosition> last_fix;
};

} // namespace gps
