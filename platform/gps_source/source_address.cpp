/*
 * Turns the text that names a GPS source into a kind with a path or a host and port. The text is
 * checked for control characters, then matched against the fixed word, the file prefix and the URL
 * schemes; what matches none of them is taken as a device path. Network forms share one host and
 * port parser, and each scheme then decides whether host and port may be left out. The result is
 * built in a local copy, so the caller's address changes only on success.
 */
#include <cctype>

#include "platform/gps_source/gps_source.h"
#include "platform/readable_text.h"

namespace platform {
namespace {

constexpr int GPSD_DEFAULT_PORT = 2947;

bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The limit of five digits keeps the sum at 99999 or less, so it cannot overflow before the range
// check; it also refuses "002947". port is written only on success.
bool read_port(const std::string& digits, int& port) {
    if (digits.empty() || digits.size() > 5) return false;
    long n = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > 65535) return false;
    port = int(n);
    return true;
}

bool plain_host_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
}

} // namespace

bool parse_host_port(const std::string& authority, std::string& host, int& port, bool& port_given) {
    std::string rest;
    if (starts_with(authority, "[")) {
        size_t close = authority.find(']');
        if (close == std::string::npos) return false;
        // For "[::1]:2947" the bracket closes at index 4, so the host is the 3 characters "::1"
        // and the rest is ":2947".
        host = authority.substr(1, close - 1);
        if (host.empty()) return false;
        for (char c : host)
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
        rest = authority.substr(close + 1);
    } else {
        // The first colon ends the host, so a bare "::1" gives an empty host and the port text
        // ":1", which is refused: IPv6 needs the brackets.
        size_t colon = authority.find(':');
        host = authority.substr(0, colon);
        for (char c : host)
            if (!plain_host_char(c)) return false;
        rest = colon == std::string::npos ? "" : authority.substr(colon);
    }
    // Anything after the host counts as a port, so "host:" fails on its empty digits instead of
    // passing as a host without a port.
    port_given = !rest.empty();
    if (!port_given) return true;
    return rest[0] == ':' && read_port(rest.substr(1), port);
}

bool parse_gps_source(const std::string& text, GpsSourceAddress& address, std::string& error) {
    GpsSourceAddress a;
    a.text = text;
    auto fail = [&](const std::string& why) {
        error = "the GPS source " + quoted(text) + " " + why;
        return false;
    };
    // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 paths, would be
    // negative and be refused.
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return fail("holds a control character");

    if (text == "sim") {
        a.kind = GpsSourceKind::simulator;
    } else if (starts_with(text, "file:")) {
        a.kind = GpsSourceKind::capture_file;
        a.path = text.substr(5);
        if (a.path.empty()) return fail("names no capture file (file:PATH)");
    } else if (size_t scheme_end = text.find("://"); scheme_end != std::string::npos) {
        std::string scheme = text.substr(0, scheme_end);
        std::string authority = text.substr(scheme_end + 3);
        if (!authority.empty() && authority.back() == '/') authority.pop_back();
        bool port_given = false;
        if (scheme == "gpsd") {
            a.kind = GpsSourceKind::gpsd;
            // Set before parsing, which leaves the port alone when the text gives none.
            a.port = GPSD_DEFAULT_PORT;
            if (!parse_host_port(authority, a.host, a.port, port_given) || a.host.empty())
                return fail("is not gpsd://HOST or gpsd://HOST:PORT");
        } else if (scheme == "tcp") {
            a.kind = GpsSourceKind::tcp;
            if (!parse_host_port(authority, a.host, a.port, port_given) || a.host.empty() || !port_given)
                return fail("is not tcp://HOST:PORT");
        } else if (scheme == "udp") {
            a.kind = GpsSourceKind::udp;
            // An empty host is allowed here, unlike for the other two: it means listening on the
            // local addresses.
            if (!parse_host_port(authority, a.host, a.port, port_given) || !port_given)
                return fail("is not udp://HOST:PORT or udp://:PORT");
        } else {
            return fail("has an unknown kind " + quoted(scheme + "://") + " (gpsd://, tcp:// and udp:// are known)");
        }
    } else {
        if (text.empty()) return fail("is empty");
        a.kind = GpsSourceKind::serial_device;
        a.path = text;
    }
    address = a;
    return true;
}

} // namespace platform
