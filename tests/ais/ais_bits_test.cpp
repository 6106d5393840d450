/*
 * Checks how armored payload characters become a bit string and how numbers and text are read back
 * out of it. Payloads are literal characters or come from PayloadBuilder, pass through
 * append_armored, and are then read by bit offset and width. Bit counts are checked as well as
 * values, since bits past the end read as zero and would hide a wrong length.
 */
#include <gtest/gtest.h>

#include <string>

#include "ais/ais_bits.h"
#include "tests/ais/payload_builder.h"

namespace {

// A refused payload is reported as a failure here, but the test goes on with whatever bits there
// are.
AisBits armored(const std::string& payload, int fill) {
    AisBits bits;
    EXPECT_TRUE(append_armored(bits, payload, fill)) << payload;
    return bits;
}

TEST(AisArmor, EveryCharacterOfTheArmorGivesItsSixBits) {
    // "0".."W" are 0..39, "`".."w" are 40..63; the gap "X".."_" is no armor.
    std::string all;
    for (char c = '0'; c <= 'W'; ++c) all += c;
    for (char c = '`'; c <= 'w'; ++c) all += c;
    AisBits bits = armored(all, 0);
    ASSERT_EQ(bits.bit_count, 64 * 6);
    // The armor characters were added in the order of their values, 40 and then 24 of them, so the
    // sextet at 6 * v must read v.
    for (int v = 0; v < 64; ++v) EXPECT_EQ(unsigned_field(bits, 6 * v, 6), uint32_t(v)) << v;

    for (char bad : {'X', '_', 'x', ' ', ',', '*', '/', '\0', '\x80'}) {
        AisBits untouched = armored("15", 0);
        // The bad character follows a good one, so this also shows that a refusal adds nothing,
        // not even the sextet before it. Adding a char to a std::string keeps '\0' as part of the
        // payload.
        EXPECT_FALSE(append_armored(untouched, std::string("1") + bad, 0)) << int(bad);
        EXPECT_EQ(untouched.bit_count, 12);
        EXPECT_EQ(unsigned_field(untouched, 0, 12), 1u << 6 | 5u);
    }
}

TEST(AisArmor, FillBitsAreDroppedFromTheEndAndReadAsZero) {
    AisBits bits = armored("w", 4); // 111111, of which 11 count
    EXPECT_EQ(bits.bit_count, 2);
    EXPECT_EQ(unsigned_field(bits, 0, 6), 0b110000u);
    AisBits none;
    EXPECT_FALSE(append_armored(none, "w", 6));
    EXPECT_FALSE(append_armored(none, "", 1)); // more fill than payload
    // A second fragment continues right after the first one's fill.
    AisBits joined = armored("w", 2);
    // Four bits are left of the first "w", so the sextets of "0w" start at bit 4, off any sextet
    // boundary: 4 + 12 = 16.
    ASSERT_TRUE(append_armored(joined, "0w", 0));
    EXPECT_EQ(joined.bit_count, 16);
    EXPECT_EQ(unsigned_field(joined, 0, 16), 0b1111'0000'0011'1111u);
}

TEST(AisArmor, APayloadPastTheLongestMessageIsRefused) {
    AisBits bits;
    EXPECT_TRUE(append_armored(bits, std::string(AIS_MAX_BITS / 6, '0'), 0));
    EXPECT_FALSE(append_armored(bits, "0", 0));
    EXPECT_EQ(bits.bit_count, AIS_MAX_BITS / 6 * 6);
}

TEST(AisFields, NumbersAcrossByteBoundariesAndPastTheEnd) {
    PayloadBuilder p;
    // The fields start at bits 0, 3, 33 and 65, so the two long ones begin and end inside bytes.
    // The 69 bits need 12 characters, which leaves 3 fill bits.
    p.add(0b101, 3).add(0x3FFFFFFF, 30).add(0xABCDEF01, 32).add(0b1111, 4);
    AisBits bits = armored(p.armored(), p.fill_bits());
    ASSERT_EQ(bits.bit_count, 69);
    EXPECT_EQ(unsigned_field(bits, 0, 3), 0b101u);
    EXPECT_EQ(unsigned_field(bits, 3, 30), 0x3FFFFFFFu);
    EXPECT_EQ(unsigned_field(bits, 33, 32), 0xABCDEF01u);
    EXPECT_EQ(signed_field(bits, 33, 32), int32_t(0xABCDEF01));
    EXPECT_EQ(signed_field(bits, 65, 4), -1);
    // 0b101 in three bits has its top bit set: 5 - 8 = -3.
    EXPECT_EQ(signed_field(bits, 0, 3), -3);
    // Bits after the end (fill bits included) read as zero: 0b11 then zeros.
    EXPECT_EQ(unsigned_field(bits, 67, 6), 0b110000u);
    EXPECT_EQ(unsigned_field(bits, 200, 30), 0u);
}

TEST(AisFields, TextEndsAtTheFirstAtSignAndLosesTrailingSpaces) {
    struct Case {
        std::string sixbit;
        int chars;
        const char* read;
    } cases[] = {
        {"SEA ENTERPRISE      ", 20, "SEA ENTERPRISE"},
        {"MANI@@@@@@@@@@@@@@@@", 20, "MANI"},
        {"AB@GARBAGE", 10, "AB"},        // what follows the "@" is not text
        {"R'DAM/LWARDEN\"\\", 15, "R'DAM/LWARDEN\"\\"},
        {"HASNUR_05", 9, "HASNUR_05"},
        {"@@@", 3, ""},
        {"       ", 7, ""},
    };
    for (const Case& c : cases) {
        PayloadBuilder p;
        p.text(c.sixbit, c.chars);
        AisBits bits = armored(p.armored(), p.fill_bits());
        char out[32];
        EXPECT_EQ(text_field(bits, 0, c.chars, out), int(std::string(c.read).size())) << c.sixbit;
        EXPECT_STREQ(out, c.read);
    }
    // A field cut short by the end of the message keeps the characters that are there.
    PayloadBuilder p;
    p.text("LEMMER", 6);
    AisBits bits = armored(p.armored(), 0);
    // 36 - 8 = 28 bits: the fifth character has only 4 of its 6 bits and must be dropped, not
    // filled up with zeros.
    bits.bit_count -= 8; // 4 whole characters and 4 bits
    char out[32];
    EXPECT_STREQ((text_field(bits, 0, 20, out), out), "LEMM");
}

} // namespace
