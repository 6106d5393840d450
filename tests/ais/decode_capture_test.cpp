#include <gtest/gtest.h>

#include <string>

#include "app/decode_capture.h"

namespace {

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
}

TEST(DecodeCapture, AFileThatCannotBeReadEndsWithStatus1) {
    EXPECT_EQ(decode_capture_file("/nonexistent/capture.log"), 1);
}

} // namespace
