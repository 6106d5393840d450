#pragma once
// A capture with the faults real receivers and logs bring, and the sentences a
// reader takes from it, in order (as handed back: without the line end).
#include <string>
#include <vector>

#include "nmea_test_text.h"

namespace gps_test {

struct DamagedCapture {
    std::string bytes;
    std::vector<std::string> taken;
};

inline DamagedCapture damaged_capture() {
    auto with_end = [](const std::string& line, const char* end) { return taken(line) + end; };
    // A NUL XORs as 0, so the checksum holds; the speed would read as 1 instead of 15.5.
    std::string nul_body = std::string("GPRMC,120001,A,3520.000,N,13945.000,E,1") + '\0' + "5.5,90.0,010524,,";
    std::string fix_a = nmea("GPRMC,120005,A,3520.000,N,13945.000,E,5.5,90.0,010524,,");
    std::string fix_b = nmea("GPRMC,120006,A,3520.000,N,13945.000,E,5.5,90.0,010524,,");
    std::string fix_c = nmea("GPRMC,120007,A,3520.000,N,13945.000,E,5.5,90.0,010524,,");
    std::string fix_d = nmea("GPRMC,120008,A,3520.000,N,13945.000,E,5.5,90.0,010524,,");
    std::string no_checksum_whole = "$GPRMC,120004,A,3520.000,N,13945.000,E,0.0,,010524\r\n";
    DamagedCapture c;
    c.bytes = "# gpsd-style comment: " + nmea("GPRMC,120000,A,3520.000,N,13945.000,E,5.5,90.0,010524,,") +
              nmea(nul_body) +
              nmea("GPRMC,120002,A,3520.000,N,13945.000,E,5.5,90.0,01\x7F" "0524,,") +
              nmea("GPRMC,120002,A,3520.000,N,13945.000,E,5.5,\t90.0,010524,,") +
              "$GNRMC,120003,A,3520.000,N,13945.000,E,0.\r\n" + // cut after the speed, no checksum
              no_checksum_whole +
              with_end(fix_a, "\r") + with_end(fix_b, "\r") + // CR alone ends a line
              with_end(fix_c, "\n") + fix_d;
    c.taken = {taken(no_checksum_whole), taken(fix_a), taken(fix_b), taken(fix_c), taken(fix_d)};
    return c;
}

} // namespace gps_test
