/*
 * Turns a route and the steering figures for its active leg into RMB, APB and XTE text. With a
 * fix, route_sentences joins the output of the three builders; without one, no_fix_sentences
 * formats the same three itself. Both paths end in sentence(), which frames the body and adds the
 * checksum. Nothing is kept between calls. LegSteering::leg is the index of the waypoint the leg
 * ends at, so it must be at least 1 and below the number of points.
 */
#include "route/autopilot_sentences.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "navmath/coordinate_text.h"
#include "navmath/nmea_checksum.h"

namespace {

constexpr size_t MAX_ID_LENGTH = 7; // two IDs and the widest numbers stay within 82 bytes
// The widest numbers the fields are given; beyond them the values are clamped.
constexpr double MAX_CROSS_TRACK_NM = 99.99, MAX_RANGE_NM = 9999.9, MAX_CLOSING_KT = 99.9;

// The sign is kept: a closing speed of -150 becomes -99.9, which still fits the five characters of
// %05.1f.
double clamped(float value, double limit) { return std::clamp(double(value), -limit, limit); }

// "$" body "*hh" CR LF, the body formatted as printf does.
std::string sentence(const char* format, ...) {
    char body[128];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(body, sizeof body, format, args);
    va_end(args);
    // vsnprintf returns the length the whole text would have needed, so a body cut off at 127
    // characters must not be read beyond them.
    n = std::min(n, int(sizeof body) - 1);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", nmea_checksum(body, body + n));
    return "$" + std::string(body, size_t(n)) + tail;
}

char status_for(char mode) { return mode == 'A' || mode == 'D' ? 'A' : 'V'; }

// Degrees as a three-digit bearing with one decimal; 359.96 and up print as 000.0.
double bearing(float degrees) {
    // From 359.95 up, %05.1f would round to 360.0. Nothing else is wrapped, so degrees is expected
    // within 0 to 360.
    double d = double(degrees);
    return d >= 359.95 ? 0.0 : d;
}

// The destination's latitude and longitude fields of RMB.
std::string destination_position(const Route& route, const LegSteering& s) {
    const Waypoint& to = route.points[size_t(s.leg)];
    char lat[LOG_COORDINATE_SIZE], lon[LOG_COORDINATE_SIZE];
    format_log_latitude(lat, to.lat);
    format_log_longitude(lon, to.lon);
    return std::string(lat) + "," + lon;
}

} // namespace

// 'R' becomes 'D' and so gives status A, while 'E' stays 'E' and gives V.
char nmea23_mode(char receiver_mode) {
    switch (receiver_mode) {
    case 'A': return 'A';
    case 'D':
    case 'F':
    case 'R':
    case 'P': return 'D';
    case 'E':
    case 'M':
    case 'S': return receiver_mode;
    default: return 'N';
    }
}

std::string waypoint_id(const Route& route, size_t index) {
    std::string id;
    for (char c : route.points[index].name) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.';
        // Unfit characters are dropped before they count, so "Cap Gris-Nez" gives CapGris. A comma
        // or '*' let through would break up the sentence's fields.
        if (plain && id.size() < MAX_ID_LENGTH) id += c;
    }
    if (id.empty()) {
        char number[16];
        std::snprintf(number, sizeof number, "%03zu", index + 1);
        id = number;
    }
    return id;
}

std::string rmb_sentence(const Route& route, const LegSteering& s, char mode) {
    // The c_str() pointers belong to temporaries, which live until sentence() has returned.
    return sentence("ECRMB,%c,%.2f,%c,%s,%s,%s,%05.1f,%05.1f,%05.1f,%c,%c", status_for(mode),
                    clamped(s.cross_track_nm, MAX_CROSS_TRACK_NM), s.steer, waypoint_id(route, size_t(s.leg - 1)).c_str(),
                    waypoint_id(route, size_t(s.leg)).c_str(), destination_position(route, s).c_str(),
                    clamped(s.distance_nm, MAX_RANGE_NM),
                    bearing(s.bearing_true), clamped(s.closing_speed_kt, MAX_CLOSING_KT),
                    s.in_arrival_circle ? 'A' : 'V', mode);
}

std::string apb_sentence(const Route& route, const LegSteering& s, char mode) {
    char status = status_for(mode);
    // The bearing to the waypoint goes out twice, the second time in the field for the heading to
    // steer.
    return sentence("ECAPB,%c,A,%.2f,%c,N,%c,%c,%05.1f,M,%s,%05.1f,M,%05.1f,M,%c", status,
                    clamped(s.cross_track_nm, MAX_CROSS_TRACK_NM), s.steer, s.in_arrival_circle ? 'A' : 'V',
                    s.perpendicular_passed ? 'A' : 'V', bearing(s.leg_course_magnetic),
                    waypoint_id(route, size_t(s.leg)).c_str(), bearing(s.bearing_magnetic),
                    bearing(s.bearing_magnetic), mode);
}

std::string xte_sentence(const LegSteering& s, char mode) {
    return sentence("ECXTE,%c,A,%.2f,%c,N,%c", status_for(mode), clamped(s.cross_track_nm, MAX_CROSS_TRACK_NM), s.steer,
                    mode);
}

std::string no_fix_sentences(const Route& route, const LegSteering& leg) {
    std::string to = waypoint_id(route, size_t(leg.leg));
    // An empty field keeps its comma, since a receiver finds fields by position. The last two N of
    // XTE are the unit, nautical miles, and the mode.
    return sentence("ECRMB,V,,,%s,%s,%s,,,,V,N", waypoint_id(route, size_t(leg.leg - 1)).c_str(), to.c_str(),
                    destination_position(route, leg).c_str()) +
           sentence("ECAPB,V,V,,,N,V,V,%05.1f,M,%s,,M,,M,N", bearing(leg.leg_course_magnetic), to.c_str()) +
           sentence("ECXTE,V,V,,,N,N");
}

std::string route_sentences(const Route& route, const FollowingStep& step, char mode) {
    auto leg = [&](const LegSteering& s) {
        return rmb_sentence(route, s, mode) + apb_sentence(route, s, mode) + xte_sentence(s, mode);
    };
    // ended together with arrived still passes, so the final arrival is reported.
    if (step.ended && !step.arrived) return {};
    std::string out = leg(step.steering);
    if (step.next) out += leg(*step.next);
    return out;
}
