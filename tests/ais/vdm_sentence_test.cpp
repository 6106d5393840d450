/*
 * Feeds single lines to parse_vdm_sentence and checks either the fields of what comes back or only
 * whether anything does. Lines written out in full carry their own checksum; bare bodies go
 * through vdm_sentence first, so that a refusal there comes from the field under test and not from
 * the checksum. The checksum function is then tried alone on GPS sentences.
 */
#include <gtest/gtest.h>

#include <string>

#include "ais/vdm_sentence.h"
#include "navmath/nmea_checksum.h"
#include "tests/ais/payload_builder.h"

namespace {

TEST(VdmSentence, FieldsOfRealSentences) {
    auto s = parse_vdm_sentence("!AIVDM,2,2,9,B,`88888888888880,2*76\r\n");
    // The result is empty for a refused line, so this has to be an ASSERT: the test ends here
    // rather than read fields that do not exist.
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->own_ship);
    EXPECT_EQ(s->fragment_count, 2);
    EXPECT_EQ(s->fragment_number, 2);
    EXPECT_EQ(s->sequence_id, '9');
    EXPECT_EQ(s->channel, 'B');
    EXPECT_EQ(s->payload, "`88888888888880");
    EXPECT_EQ(s->fill_bits, 2);

    s = parse_vdm_sentence("!AIVDM,1,1,,A,13aDp<PP000IwSlN?Wm@0?wN2<1T,0*3B"); // checksum of channel A
    ASSERT_FALSE(s);
    s = parse_vdm_sentence(vdm_sentence("AIVDO,1,1,,,13aDp<PP000IwSlN?Wm@0?wN2<1T,0"));
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->own_ship);
    // A missing field gives the value 0, not the character '0'; a present one keeps its character,
    // as '9' did above.
    EXPECT_EQ(s->sequence_id, 0);
    EXPECT_EQ(s->channel, 0);
}

TEST(VdmSentence, WhatIsTakenAndWhatIsRefused) {
    // The cases below mostly change one thing in this line. The checksum is the XOR of the
    // characters between "!" and "*", so a change there needs a new one: AI to BS changes it by 08
    // ^ 11 = 19 hex, and 5C ^ 19 = 45.
    const std::string good = "!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0*5C";
    struct Case {
        std::string line;
        bool taken;
    } cases[] = {
        {good, true},
        {"!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0*5c", true},        // lower-case hex
        {"\\s:2573535,c:1671620143*0B\\" + good, true},                   // NMEA 4 tag block
        {"!BSVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0*45", true},          // another talker
        {vdm_sentence("AIVDM,1,1,,1,177KQJ5000G?tO`K>RA1wUbN0TKH,0"), true}, // channel "1"
        {"!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0*5D", false},        // wrong checksum
        {"!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0", false},           // none: required
        {"!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0*5", false},
        {"!AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0*5CX", false},
        {"$AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0*5C", false},        // "$" is no AIS sentence
        {vdm_sentence("AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,6"), false},  // fill 0 to 5
        {vdm_sentence("AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,"), false},
        {vdm_sentence("AIVDM,2,3,1,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0"), false}, // fragment 3 of 2
        {vdm_sentence("AIVDM,0,0,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0"), false},
        {vdm_sentence("AIVDM,10,1,1,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0"), false},
        {vdm_sentence("AIVDM,1,1,12,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0"), false},
        {vdm_sentence("AIVDM,1,1,,AB,177KQJ5000G?tO`K>RA1wUbN0TKH,0"), false},
        {vdm_sentence("AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0,X"), false}, // a field too many
        {vdm_sentence("AIVDM,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH"), false},     // one too few
        {vdm_sentence("AIVDX,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0"), false},
        {vdm_sentence("GPRMC,1,1,,B,177KQJ5000G?tO`K>RA1wUbN0TKH,0"), false},
        {"\\s:2573535" + good, false}, // a tag block never closed
        {"", false},
        {"!", false},
        {"!*00", false},
    };
    for (const Case& c : cases) EXPECT_EQ(bool(parse_vdm_sentence(c.line)), c.taken) << c.line;
}

TEST(NmeaChecksum, RequiredAndExact) {
    EXPECT_TRUE(nmea_checksum_matches("$GPRMC,213950.00,A,5250.53669,N,00542.34920,E,0.020,,070420,,,A*7D\r\n"));
    EXPECT_FALSE(nmea_checksum_matches("$GPRMC,213950.00,A,5250.53669,N,00542.34920,E,0.020,,070420,,,A*7E"));
    // No checksum counts as a mismatch, not as nothing to check.
    EXPECT_FALSE(nmea_checksum_matches("$GPRMC,213950.00,A,5250.53669,N,00542.34920,E,0.020,,070420,,,A"));
    EXPECT_FALSE(nmea_checksum_matches("$GPRMC,213950.00,A*G0"));
    // The XOR of no characters is 0, so these digits would agree with an empty body; the answer
    // must still be false.
    EXPECT_FALSE(nmea_checksum_matches("*00"));
}

} // namespace
