/*
 * Decodes a captured NMEA log into lines of gpsd's JSON and compares the result character for
 * character. One capture goes through decode_capture in a single call and again through a
 * CaptureDecoder in small pieces, and both must give the same text. The other tests each take one
 * layer of that path: the time and mode of an RMC fix, the scaled numbers of an AIS message, the
 * escaping of a string and the status for an unreadable file. Numbers are held against printf and
 * strings against a JSON parser, so the writer is not checked against itself.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ais/ais_json.h"
#include "app/decode_capture.h"

namespace {

using nlohmann::json;

// Each line of the output read by a JSON parser; a line that is no valid JSON
// (UTF-8 included) fails the test.
std::vector<json> parsed_lines(const std::string& out) {
    std::vector<json> lines;
    for (size_t at = 0; at < out.size();) {
        size_t end = out.find('\n', at);
        EXPECT_NE(end, std::string::npos) << "the last line has no line end";
        std::string line = out.substr(at, end - at);
        try {
            lines.push_back(json::parse(line));
        } catch (const json::exception& e) {
            // This failure does not stop the test, so the lines after a bad one are still read.
            // The bad line is missing from the result, which is why callers check the size before
            // they index it.
            ADD_FAILURE() << line << ": " << e.what();
        }
        // Without a line end, substr has already taken the rest of the text, and moving to the end
        // stops the loop; npos + 1 would wrap to 0 and read everything again.
        at = end == std::string::npos ? out.size() : end + 1;
    }
    return lines;
}

TEST(DecodeCapture, AisMessagesAndRmcFixesAsGpsdJson) {
    const std::string capture =
        "# a comment line\r\n"
        "$GPGSA,A,3,11,32,14,28,22,03,10,08,17,,,,2.02,1.03,1.74*00\r\n"
        "!AIVDM,2,1,9,B,55R3Vn82=ILTQ3KKS>1<D60Dq@E918U<F222221J1`?164vc03S1CCAD,0*2A\r\n"
        "!AIVDM,2,2,9,B,`88888888888880,2*76\r\n"
        "$GPRMC,081836,A,3751.65,S,14507.36,E,000.0,360.0,130998,011.3,E*62\r\n"
        "$GPRMC,081836,A,3751.65,S,14507.36,E,000.0,360.0,130998,011.3,E*63\r\n" // damaged: not taken
        "$GPRMC,225446,A,4916.45,N,12311.12,W,000.5,054.7,191194,020.3,E\r\n"    // no checksum: taken
        "$GPRMC,213950.00,V,,,,,,,070420,,,N*70\r\n"
        "!AIVDM,1,1,,B,13aDp<PP000IwSlN?Wm@0?wN2<1T,0*29\r\n"
        "!AIVDM,1,1,,B,13aDp<PP000IwSlN?Wm@0?wN2<1T,0*28\r\n" // damaged
        "!AIVDM,1,1,,A,B3KLehP0B@LTN6`Vl;rrBE063P06,0*5A\r\n"
        "!AIVDM,1,1,,A,H3KLehQ=DtddT00000000000000,0*5F\r\n"
        "!AIVDM,1,1,,A,H7lca<DlPPPPPPPI4koloP1h>550,0*0E\r\n"
        "!AIVDM,1,1,,A,K3KLehP0rPTJ10Qr,0*2A"; // no line end at the end of the file
    // Eight lines come out, in the order in which their messages are complete; the comment, the
    // GSA sentence, the two damaged sentences and the type 27 message give none. An RMC position
    // is degrees and minutes, so 3751.65 S is -(37 + 51.65 / 60) = -37.86083, to the precision of
    // a float. The RMC speed changes from knots to metres a second (0.5 becomes 0.257), while the
    // AIS speeds stay in knots.
    const std::string expected =
        "{\"class\":\"AIS\",\"type\":5,\"mmsi\":371255000,\"scaled\":true,\"callsign\":\"HP6683\","
        "\"shipname\":\"SEA ENTERPRISE\",\"shiptype\":90,\"to_bow\":13,\"to_stern\":15,\"to_port\":1,\"to_starboard\":6}\n"
        "{\"class\":\"TPV\",\"mode\":2,\"time\":\"08:18:36\",\"lat\":-37.860832214,\"lon\":145.122650146,"
        "\"track\":360.0000,\"speed\":0.000,\"magvar\":11.3}\n"
        "{\"class\":\"TPV\",\"mode\":2,\"time\":\"22:54:46\",\"lat\":49.274169922,\"lon\":-123.185333252,"
        "\"track\":54.7000,\"speed\":0.257,\"magvar\":20.3}\n"
        "{\"class\":\"TPV\",\"mode\":1,\"time\":\"21:39:50\"}\n"
        "{\"class\":\"AIS\",\"type\":1,\"mmsi\":244660274,\"scaled\":true,\"status\":0,\"speed\":0.0,"
        "\"lon\":5.678283,\"lat\":52.855395,\"course\":0.0,\"heading\":511}\n"
        "{\"class\":\"AIS\",\"type\":18,\"mmsi\":230108610,\"scaled\":true,\"speed\":7.3,\"lon\":24.964715,"
        "\"lat\":60.163730,\"course\":298.0,\"heading\":298}\n"
        "{\"class\":\"AIS\",\"type\":24,\"mmsi\":230108610,\"scaled\":true,\"part\":\"A\",\"shipname\":\"SUOKKI\"}\n"
        "{\"class\":\"AIS\",\"type\":24,\"mmsi\":525003057,\"scaled\":true,\"part\":\"B\",\"callsign\":\"YD3747\","
        "\"shiptype\":52,\"to_bow\":14,\"to_stern\":14,\"to_port\":5,\"to_starboard\":5}\n";
    EXPECT_EQ(decode_capture(capture), expected);
    EXPECT_EQ(parsed_lines(expected).size(), 8u);

    // Read a piece at a time, with sentences cut anywhere: the same lines.
    for (size_t piece : {size_t(1), size_t(5), size_t(64)}) {
        // A new decoder for each size, because it has to carry a cut line, and the first half of
        // the type 5 message, from one call to the next. The capture's last sentence has no line
        // end but gives no output anyway, so no closing call is needed for equal text.
        CaptureDecoder decoder;
        std::string out;
        for (size_t at = 0; at < capture.size(); at += piece)
            decoder.decode(std::string_view(capture).substr(at, piece), out);
        EXPECT_EQ(out, expected) << "pieces of " << piece;
    }
}

// A bad time lowers the mode to 1 and drops the position, but the line is still written with the
// time's characters cut in pairs: "0818" reads "08:18:". A fraction is left out of the text, yet
// it must be well formed: "081836.25" is a fix, "081836." is not.
TEST(DecodeCapture, AnRmcTimeThatIsNoTimeOfDayIsNoFixAndStaysValidJson) {
    struct Case {
        std::string time_field;
        int mode;
        std::string time; // as the JSON reader reads it back
    } cases[] = {
        {"081836", 2, "08:18:36"},
        {"081836.25", 2, "08:18:36"},
        {"235960", 2, "23:59:60"}, // a leap second
        {"08\"836", 1, "08:\"8:36"},
        {"08\\836", 1, "08:\\8:36"},
        {"0818\xb0" "6", 1, "08:18:\xc2\xb0" "6"}, // a Latin-1 byte, read back as UTF-8
        {"240000", 1, "24:00:00"},
        {"086000", 1, "08:60:00"},
        {"081861", 1, "08:18:61"},
        {"0818", 1, "08:18:"},
        {"081836.", 1, "08:18:36"},
        {"081836.2.5", 1, "08:18:36"},
        {"08183a", 1, "08:18:3a"},
    };
    for (const Case& c : cases) {
        // No checksum is given, so the time field can vary without a new sum; such sentences are
        // taken, as the capture above shows.
        std::string rmc = "$GPRMC," + c.time_field + ",A,3751.65,S,14507.36,E,000.0,360.0,130998,011.3,E\r\n";
        std::vector<json> lines = parsed_lines(decode_capture(rmc));
        // Stops here if the line did not parse, since lines[0] would then not exist.
        ASSERT_EQ(lines.size(), 1u) << c.time_field;
        EXPECT_EQ(lines[0]["mode"], c.mode) << c.time_field;
        EXPECT_EQ(lines[0]["time"], c.time) << c.time_field;
        EXPECT_EQ(lines[0].contains("lat"), c.mode == 2) << c.time_field;
    }
}

// The text of a field's value in a line of JSON.
std::string field_text(const std::string& line, const std::string& name) {
    size_t at = line.find("\"" + name + "\":");
    if (at == std::string::npos) return "(none)";
    // Skips the name, its two quotes and the colon. The value then runs to the next comma or
    // brace, which suits numbers but not strings that hold either character.
    at += name.size() + 3;
    return line.substr(at, line.find_first_of(",}", at) - at);
}

std::string printed(const char* format, double value) {
    char text[40];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

TEST(GpsdJson, ScaledNumbersAreWrittenAsPrintfWritesThem) {
    // Positions in 1/10000 minute at the ends of the fields and of a degree, and
    // a sweep through every remainder of the scaling.
    std::vector<int32_t> positions = {0,         1,           -1,          299999,        300000,      -300001,
                                      600000,    -599999,     181 * 600000, 91 * 600000, -180 * 600000,
                                      (1 << 26) - 1, -(1 << 26), (1 << 27) - 1, -(1 << 27)};
    // Six decimals of a degree are position * 5 / 3 millionths, so the rounding depends on the
    // remainder by 3. 4409 is no multiple of 3, so successive steps pass through all three
    // remainders: 4409 is 7348.33 millionths, written 0.007348.
    for (int32_t i = -3000; i <= 3000; ++i) positions.push_back(i * 4409);
    for (int32_t position : positions) {
        AisMessage m;
        m.type = 18; // class B: every speed is a number
        m.has_position_report = true;
        m.lon = position;
        m.lat = position / 2; // a field of 27 bits
        // Keeps the speed within ten bits and the course below within twelve. The position (1 <<
        // 27) - 1 gives the largest of both, 1023 and 4095, which must come out as 102.3 and
        // 409.5.
        m.speed = std::abs(position) % 1024;
        m.course = std::abs(position) % 4096;
        std::string line;
        append_ais_message_json(line, m);
        EXPECT_EQ(field_text(line, "lon"), printed("%.6f", m.lon / 600000.0)) << position;
        EXPECT_EQ(field_text(line, "lat"), printed("%.6f", m.lat / 600000.0)) << position;
        EXPECT_EQ(field_text(line, "speed"), printed("%.1f", m.speed / 10.0)) << position;
        EXPECT_EQ(field_text(line, "course"), printed("%.1f", m.course / 10.0)) << position;
    }
}

TEST(GpsdJson, AnyBytesMakeAStringThatReadsBackTheSame) {
    std::string every_byte, as_utf8;
    for (int b = 1; b < 256; ++b) {
        every_byte += char(b);
        if (b < 0x80) {
            as_utf8 += char(b);
        } else {
            // Bytes from 0x80 up are taken as Latin-1 and become two bytes of UTF-8: 0xE9 gives
            // 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
            as_utf8 += char(0xC0 | b >> 6);
            as_utf8 += char(0x80 | (b & 0x3F));
        }
    }
    std::string out;
    append_json_string(out, every_byte);
    // A quoted string alone is a complete JSON document, so the parser can undo the escapes
    // without an object around it.
    EXPECT_EQ(json::parse(out), as_utf8);
}

TEST(DecodeCapture, AFileThatCannotBeReadEndsWithStatus1) {
    EXPECT_EQ(decode_capture_file("/nonexistent/capture.log"), 1);
}

} // namespace
