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

} // namespace gps_test
