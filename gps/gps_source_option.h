#pragma once
// The --gps option: where the NMEA sentences come from.
//   /dev/ttyUSB0 (any serial device path)   gpsd://HOST[:PORT]   tcp://HOST:PORT
//   udp://[HOST]:PORT   file:PATH (a capture at 4800 bit/s)   sim (simulated receiver)
#include <string>

namespace gps {
struct SerialPort;
}

// The default is the first serial port.
constexpr const char* DEFAULT_GPS_SOURCE = "/dev/ttyS0";

// Checks the source text and makes it the port's; false with a message when it
// names no source.
bool set_gps_source(gps::SerialPort& port, const std::string& text, std::string& error);

// Whether the port's source is the simulated receiver.
bool gps_source_is_simulated(const gps::SerialPort& port);

// Marks the window title when the position shown will be simulated; call once
// the display is up.
void show_gps_source_in_title(const gps::SerialPort& port);
