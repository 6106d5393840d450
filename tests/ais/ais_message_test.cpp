/*
 * Checks the decoding of whole AIS messages into AisMessage, for position reports, static data,
 * aids to navigation and both parts of type 24. Each test lays out a message field by field with
 * PayloadBuilder, armors it and unpacks it through bits_of, then decodes it. The order and widths
 * of the add calls are therefore the message layout, and a changed width shifts every field after
 * it. Several tests decode into the same AisMessage again, so values left from the message before
 * would show.
 */
#include <gtest/gtest.h>

#include <string>

#include "ais/ais_bits.h"
#include "ais/ais_message.h"
#include "tests/ais/payload_builder.h"

namespace {

// Goes through the armor as a received payload does, so a fault in append_armored can fail these
// tests too.
AisBits bits_of(const PayloadBuilder& p) {
    AisBits bits;
    EXPECT_TRUE(append_armored(bits, p.armored(), p.fill_bits()));
    return bits;
}

// A class A position report: 35°30'N 139°45'E, 12.3 kt, course 45.6, heading 46.
PayloadBuilder class_a(int type = 1, int status = 0) {
    PayloadBuilder p;
    p.add(uint64_t(type), 6).add(0, 2).add(431000123, 30).add(uint64_t(status), 4).add(0x80, 8).add(123, 10).add(1, 1);
    // Positions are in 1/10000 minute, 600000 to a degree: 139°45' is 83400000 + 450000 =
    // 83850000. The heading ends at bit 137, and the rest up to 168 is padding.
    p.add(uint64_t(139 * 600000 + 45 * 10000), 28).add(uint64_t(35 * 600000 + 30 * 10000), 27).add(456, 12).add(46, 9);
    return p.pad_to(168);
}

// A type 24 part B: ship type 37, call sign JD1234, dimensions 8/3/2/1.
PayloadBuilder part_b(uint32_t mmsi) {
    PayloadBuilder p;
    // The header takes 40 bits, the ship type 8, the vendor field 18 + 24 and the call sign 42, so
    // the dimensions start at bit 132 and end at 162.
    p.add(24, 6).add(0, 2).add(mmsi, 30).add(1, 2).add(37, 8).text("ABC", 3).add(0, 24).text("JD1234", 7);
    p.add(8, 9).add(3, 9).add(2, 6).add(1, 6);
    return p.pad_to(168);
}

TEST(AisMessage, ClassAPositionReportInRawUnits) {
    AisMessage m;
    ASSERT_TRUE(decode_ais_message(bits_of(class_a(3, AIS_STATUS_MOORED)), m));
    EXPECT_EQ(m.type, 3);
    EXPECT_EQ(m.mmsi, 431000123u);
    EXPECT_TRUE(m.has_position_report);
    EXPECT_EQ(m.status, AIS_STATUS_MOORED);
    EXPECT_EQ(m.speed, 123);
    EXPECT_EQ(m.lon, 139 * 600000 + 45 * 10000);
    EXPECT_EQ(m.lat, 35 * 600000 + 30 * 10000);
    EXPECT_EQ(m.course, 456);
    EXPECT_EQ(m.heading, 46);
    EXPECT_FALSE(m.has_name);

    // West and south are negative (two's complement).
    PayloadBuilder p;
    p.add(1, 6).add(0, 2).add(1, 30).add(0, 4).add(0, 8).add(0, 10).add(0, 1);
    // The masks cut the negative numbers to their field widths: -48000000 goes in as 2^28 -
    // 48000000 = 220435456, and the decoder has to extend the sign from the field's top bit.
    p.add(uint64_t(int64_t(-80 * 600000)) & 0xFFFFFFF, 28).add(uint64_t(int64_t(-33 * 600000)) & 0x7FFFFFF, 27).pad_to(168);
    ASSERT_TRUE(decode_ais_message(bits_of(p), m));
    EXPECT_EQ(m.lon, -80 * 600000);
    EXPECT_EQ(m.lat, -33 * 600000);
}

TEST(AisMessage, AMessageIsReadWhenItHoldsTheFieldsReadWhateverItsLength) {
    // The shortest of each type ends with the last field read: heading (1 to 3,
    // 18), dimensions (5, 19, 21, 24 part B), name (24 part A).
    struct Case {
        int type, part, bits;
        bool taken;
    } cases[] = {
        {1, 0, 137, true},  {1, 0, 136, false}, {1, 0, 163, true},  {1, 0, 168, true},  {1, 0, 1008, true},
        {2, 0, 137, true},  {3, 0, 204, true},  {3, 0, 136, false}, {18, 0, 133, true}, {18, 0, 132, false},
        {18, 0, 204, true}, {19, 0, 301, true}, {19, 0, 300, false}, {19, 0, 312, true}, {5, 0, 270, true},
        {5, 0, 269, false}, {5, 0, 424, true},  {5, 0, 430, true},  {21, 0, 249, true}, {21, 0, 248, false},
        {21, 0, 368, true}, {21, 0, 1008, true}, {24, 0, 160, true}, {24, 0, 159, false}, {24, 0, 174, true},
        {24, 1, 162, true}, {24, 1, 161, false}, {24, 1, 204, true},
    };
    for (const Case& c : cases) {
        PayloadBuilder p;
        // The part number lands in bits 38 and 39, where type 24 has it; the cases of the other
        // types leave 0 there.
        p.add(uint64_t(c.type), 6).add(0, 2).add(123456789, 30).add(uint64_t(c.part), 2).pad_to(c.bits);
        AisMessage m;
        EXPECT_EQ(decode_ais_message(bits_of(p), m), c.taken) << "type " << c.type << ", " << c.bits << " bits";
    }
    AisMessage m;
    PayloadBuilder p;
    // 6 + 2 + 20 = 28 bits, while the MMSI would end at bit 38.
    p.add(1, 6).add(0, 2).add(1234, 20);
    EXPECT_FALSE(decode_ais_message(bits_of(p), m)); // not even an MMSI
}

TEST(AisMessage, StaticDataOfTypes5And19) {
    PayloadBuilder five;
    five.add(5, 6).add(0, 2).add(371255000, 30).add(2, 2).add(9266633, 30).text("HP6683", 7).text("SEA ENTERPRISE", 20);
    // The dimensions end at bit 270, the shortest type 5 taken above; the padding brings it to its
    // full 424.
    five.add(90, 8).add(13, 9).add(15, 9).add(1, 6).add(6, 6).pad_to(424);
    AisMessage m;
    ASSERT_TRUE(decode_ais_message(bits_of(five), m));
    EXPECT_FALSE(m.has_position_report);
    EXPECT_STREQ(m.callsign, "HP6683");
    EXPECT_STREQ(m.name, "SEA ENTERPRISE");
    EXPECT_EQ(m.shiptype, 90);
    EXPECT_EQ(m.to_bow, 13);
    EXPECT_EQ(m.to_stern, 15);
    EXPECT_EQ(m.to_port, 1);
    EXPECT_EQ(m.to_starboard, 6);

    PayloadBuilder nineteen;
    nineteen.add(19, 6).add(0, 2).add(412440345, 30).add(0, 8).add(5, 10).add(0, 1).add(70752726, 28);
    nineteen.add(14473870, 27).add(3367, 12).add(0, 9).add(0, 6).add(0, 4).text("MIN ZHANG YU 03066", 20);
    nineteen.add(92, 8).add(5, 9).add(4, 9).add(2, 6).add(1, 6).pad_to(312);
    ASSERT_TRUE(decode_ais_message(bits_of(nineteen), m));
    EXPECT_TRUE(m.has_position_report);
    // Type 19 carries no navigational status, so the decoder has to set the "none" value itself.
    EXPECT_EQ(m.status, AIS_STATUS_NONE);
    EXPECT_EQ(m.speed, 5);
    EXPECT_EQ(m.course, 3367);
    EXPECT_STREQ(m.name, "MIN ZHANG YU 03066");
    EXPECT_EQ(m.shiptype, 92);
    EXPECT_EQ(m.to_starboard, 1);
}

TEST(AisMessage, AnAidsFullNameGoesOnInItsExtension) {
    auto aid = [](const std::string& name, const std::string& extension) {
        PayloadBuilder p;
        p.add(21, 6).add(1, 2).add(993672009, 30).add(14, 5).text(name, 20).add(0, 1);
        // The last 30 bits added stand for the dimensions and end at bit 249. Padding to 272 puts
        // the extension where the fixed part of a type 21 ends.
        p.add(uint64_t(int64_t(-48162173)) & 0xFFFFFFF, 28).add(16485296, 27).add(0, 30).pad_to(272);
        // The lambda returns by value, so the caller gets a copy and not a reference to the local
        // builder.
        return p.text(extension, int(extension.size()));
    };
    AisMessage m;
    // The name fills all 20 characters, which is what makes the decoder read on; the extension's
    // leading space has to survive as the gap before the "6".
    ASSERT_TRUE(decode_ais_message(bits_of(aid("FORT PIERCE INLET LB", " 6")), m));
    EXPECT_STREQ(m.name, "FORT PIERCE INLET LB 6");
    EXPECT_EQ(m.lon, -48162173);
    EXPECT_EQ(m.speed, AIS_SPEED_UNAVAILABLE);
    // A shorter name has no extension to read, whatever follows it.
    ASSERT_TRUE(decode_ais_message(bits_of(aid("E2642 RT SAVUDRIJA", "XX")), m));
    EXPECT_STREQ(m.name, "E2642 RT SAVUDRIJA");
    // The longest extension, 14 characters, fills the name.
    ASSERT_TRUE(decode_ais_message(bits_of(aid("ABCDEFGHIJKLMNOPQRST", "UVWXYZ01234567")), m));
    EXPECT_STREQ(m.name, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234567");
}

TEST(AisMessage, Type24PartsAAndB) {
    PayloadBuilder a;
    a.add(24, 6).add(0, 2).add(211736530, 30).add(0, 2).text("LIBERTAS", 20);
    AisMessage m;
    ASSERT_TRUE(decode_ais_message(bits_of(a), m)); // 160 bits, as sent in the wild
    EXPECT_EQ(m.part, 0);
    EXPECT_STREQ(m.name, "LIBERTAS");
    EXPECT_FALSE(m.has_callsign);
    // pad_to lengthens the same builder: the 8 spare bits must make no difference to a part A.
    ASSERT_TRUE(decode_ais_message(bits_of(a.pad_to(168)), m));

    ASSERT_TRUE(decode_ais_message(bits_of(part_b(211736530)), m));
    EXPECT_EQ(m.part, 1);
    // The same AisMessage held part A's name a moment ago, so has_name has to be cleared by each
    // decode.
    EXPECT_FALSE(m.has_name);
    EXPECT_STREQ(m.callsign, "JD1234");
    EXPECT_EQ(m.shiptype, 37);
    EXPECT_TRUE(m.has_dimensions);
    EXPECT_EQ(m.to_bow, 8);
    EXPECT_EQ(m.to_starboard, 1);
    EXPECT_EQ(m.mothership_mmsi, 0u);

    // An auxiliary craft's part B names its mother ship instead of dimensions.
    ASSERT_TRUE(decode_ais_message(bits_of(part_b(984310001)), m));
    EXPECT_FALSE(m.has_dimensions);
    // The same 30 bits read as one number: the 9, 9, 6 and 6 bit fields 8, 3, 2 and 1 sit at
    // shifts 21, 12, 6 and 0, giving 16789633.
    EXPECT_EQ(m.mothership_mmsi, (8u << 21) | (3u << 12) | (2u << 6) | 1u);

    PayloadBuilder part_3;
    // The part field holds 2 here; parts 0 and 1 are the ones accepted above.
    part_3.add(24, 6).add(0, 2).add(211736530, 30).add(2, 2).pad_to(168);
    EXPECT_FALSE(decode_ais_message(bits_of(part_3), m));
}

} // namespace
