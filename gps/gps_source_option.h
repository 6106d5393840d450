#pragma once
// The --gps option: where the NMEA sentences come from.
//   /dev/ttyUSB0 (any serial device path)   gpsd://HOST[:PORT]   tcp://HOST:PORT
//   udp://[HOST]:PORT   file:PATH (a capture at 4800 bit/s)   sim (simulated receiver)
#include <string>

namespace gps {
struct SerialPort;
}
namespace platform {
class CaptureTape;
}

// The default is the first serial port.
constexpr const char* DEFAULT_GPS_SOURCE = "/dev/ttyS0";

// Checks the source text and makes it the port's; false with a message when it
// names no source.
bool set_gps_source(gps::SerialPort& port, const std::string& text, std::string& error);

// The bit rates a serial source may be given (--gps-baud, --ais-baud).
constexpr long SERIAL_BAUDS[] = {4800, 9600, 19200, 38400, 57600, 115200};

// Makes baud the bit rate of the port's serial device; false with a message
// when the source chosen is no serial device (option: the option's name).
bool set_serial_baud(gps::SerialPort& port, long baud, const std::string& option, std::string& error);

// Whether the port's source is the simulated receiver.
bool gps_source_is_simulated(const gps::SerialPort& port);

// When the position shown will be simulated, says so in the window title and
// with "SIM" in reverse video in the screen's bottom-right corner, an overlay
// that every screen and screenshot shows; call once the display is up.
void show_simulation_marks(const gps::SerialPort& port);

// For a file: source, its tape, loaded at the first call after the source was
// chosen and kept with its place until another source is chosen. Null with the
// reason in error when the file cannot be read.
platform::CaptureTape* chosen_capture_tape(gps::SerialPort& port, std::string& error);
