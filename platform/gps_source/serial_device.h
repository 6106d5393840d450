#pragma once
// A serial device set to the GPS line settings (raw, no echo, no modem control
// of the terminal), opened so that reads never block.
#include <string>

#include "platform/gps_source/gps_source.h"

namespace platform {

// The descriptor, or -1 with the reason in plain words (a hint for the dialout
// group when permission is denied).
int open_serial_device(const std::string& path, const GpsLineSettings& line, std::string& error);

// Raises or drops RTS; devices without modem lines (a pseudo-terminal) ignore it.
void set_serial_rts(int fd, bool on);

// Error counts and CTS as the driver reports them; false when it reports none.
bool read_serial_line_status(int fd, GpsLineStatus& status);

} // namespace platform
