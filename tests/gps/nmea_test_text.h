#pragma once
// NMEA sentences for tests, with their checksums.
#include <cstdio>
#include <string>

#include "navmath/nmea_checksum.h"

namespace gps_test {

// "$" + body + "*hh" + CR LF.
inline std::string nmea(const std::string& body) {
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", nmea_checksum(body.data(), body.data() + body.size()));
    return "$" + body + tail;
}

// A sentence as the reader hands it back: without its line end.
inline std::string taken(const std::string& line) {
    size_t end = line.find_last_not_of("\r\n");
    return end == std::string::npos ? "" : line.substr(0, end + 1);
}

} // namespace gps_test
