/*
 * Checks how the text of a GPS source becomes an address, how a port keeps that choice, and how
 * JSON lines are taken out of a stream of NMEA. The parser is called directly with texts it must
 * accept or refuse, then through set_gps_source, which stores the result in the port. The filter
 * is fed in pieces, because it has to remember between calls what kind of line it is in. The port
 * itself is never opened here.
 */
#include <gtest/gtest.h>
#include <string>

#include "gps/gps_source_option.h"
#include "gps/serial_port.h"
#include "platform/gps_source/gps_source.h"
#include "platform/gps_source/json_line_filter.h"

namespace {

using platform::GpsSourceKind;

// A text and the address expected from it. What a kind does not use stays empty or 0: devices and
// files have only a path, network sources only a host and port.
struct SourceCase {
    const char* text;
    GpsSourceKind kind;
    const char* path;
    const char* host;
    int port;
};

TEST(GpsSourceText, ReadsEveryKindOfSource) {
    gps::SerialPort port;
    // Only gpsd has a default port, 2947. The brackets of an IPv6 host are dropped, a lone slash
    // at the end is allowed, and udp may leave out the host.
    const SourceCase cases[] = {
        {"/dev/ttyS0", GpsSourceKind::serial_device, "/dev/ttyS0", "", 0},
        {"/dev/serial/by-id/usb-u-blox_GNSS-if00", GpsSourceKind::serial_device,
         "/dev/serial/by-id/usb-u-blox_GNSS-if00", "", 0},
        {"gpsd://localhost", GpsSourceKind::gpsd, "", "localhost", 2947},
        {"gpsd://192.168.1.20:3000", GpsSourceKind::gpsd, "", "192.168.1.20", 3000},
        {"gpsd://[::1]", GpsSourceKind::gpsd, "", "::1", 2947},
        {"tcp://boat-mux.local:10110", GpsSourceKind::tcp, "", "boat-mux.local", 10110},
        {"tcp://[fe80::1]:10110/", GpsSourceKind::tcp, "", "fe80::1", 10110},
        {"udp://:10110", GpsSourceKind::udp, "", "", 10110},
        {"udp://127.0.0.1:2000", GpsSourceKind::udp, "", "127.0.0.1", 2000},
        {"file:captures/harbour.nmea", GpsSourceKind::capture_file, "captures/harbour.nmea", "", 0},
        {"sim", GpsSourceKind::simulator, "", "", 0},
    };
    for (const SourceCase& c : cases) {
        platform::GpsSourceAddress a;
        std::string error;
        ASSERT_TRUE(platform::parse_gps_source(c.text, a, error)) << c.text << ": " << error;
        EXPECT_EQ(a.kind, c.kind) << c.text;
        EXPECT_EQ(a.path, c.path) << c.text;
        EXPECT_EQ(a.host, c.host) << c.text;
        EXPECT_EQ(a.port, c.port) << c.text;
        // The text is kept as it was given, with any brackets and closing slash.
        EXPECT_EQ(a.text, c.text);
    }
}

TEST(GpsSourceText, RefusesWhatNamesNoSource) {
    // Ports outside 1 to 65535, trailing letters, an unclosed bracket, and blanks, semicolons or
    // line breaks are all refused. Unlike udp, tcp needs a host, and a path after the port is too
    // much.
    const char* const refused[] = {
        "",               "file:",           "gpsd://",          "gpsd://host:",   "gpsd://host:0",
        "tcp://host",     "tcp://:10110",    "tcp://host:65536", "tcp://host:12x", "tcp://a b:1",
        "tcp://h;rm:1",   "udp://",          "udp://host",       "ftp://host:21",  "tcp://[::1:10110",
        "tcp://host:1/x", "/dev/tty\nUSB0", "tcp://host:123456",
    };
    for (const char* text : refused) {
        platform::GpsSourceAddress a;
        std::string error;
        EXPECT_FALSE(platform::parse_gps_source(text, a, error)) << "'" << text << "'";
        EXPECT_NE(error.find("GPS source"), std::string::npos) << error;
    }
}

TEST(GpsSourceOption, KeepsTheChoiceAndSaysWhenItIsSimulated) {
    gps::SerialPort port;
    std::string error;
    // The port number is missing, and the message has to show the form that is expected.
    EXPECT_FALSE(set_gps_source(port, "tcp://nowhere", error));
    EXPECT_NE(error.find("tcp://HOST:PORT"), std::string::npos) << error;
    ASSERT_TRUE(set_gps_source(port, "sim", error));
    EXPECT_TRUE(gps_source_is_simulated(port));
    ASSERT_TRUE(set_gps_source(port, "gpsd://localhost", error));
    EXPECT_FALSE(gps_source_is_simulated(port));
    EXPECT_EQ(port.address.port, 2947);
}

TEST(JsonLineFilter, PassesNmeaLinesAndDropsGpsdsAnswers) {
    struct Case {
        // The cuts fall inside a JSON line, inside a sentence and right after the opening brace. A
        // brace further along in a line drops nothing.
        std::vector<std::string> pieces; // as the reads brought them
        std::string kept;
    } cases[] = {
        {{"{\"class\":\"VERSION\",\"release\":\"3.22\"}\r\n$GPRMC,1*00\r\n"}, "$GPRMC,1*00\r\n"},
        {{"$GPGGA,1*00\r\n{\"class\":\"DEV", "ICES\",\"devices\":[]}\r\n$GP", "RMC,2*00\r\n"},
         "$GPGGA,1*00\r\n$GPRMC,2*00\r\n"},
        {{"$GPRMC,{not json}*00\r\n"}, "$GPRMC,{not json}*00\r\n"},
        {{"{", "\"class\":\"WATCH\"}\n", "{\"class\":\"TPV\"}\n"}, ""},
    };
    for (const Case& c : cases) {
        // One filter for all the pieces of a case, since a piece may begin in the middle of a
        // line.
        platform::JsonLineFilter filter;
        std::string kept;
        // A copy, because the filter moves the bytes it keeps to the front of the buffer it is
        // given and returns their number.
        for (std::string piece : c.pieces) {
            size_t n = filter.filter(reinterpret_cast<uint8_t*>(piece.data()), piece.size());
            kept.append(piece.data(), n);
        }
        EXPECT_EQ(kept, c.kept);
    }
}

} // namespace
