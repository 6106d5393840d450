/*
 * Feeds AIVDM sentences to the fragment assembler and checks when a message is complete and which
 * bits it then holds. Feed parses a line, passes it on with a clock value and keeps the
 * assembler's state between lines, so the order of the calls in a test is the order of reception.
 * One-character payloads mark which message a fragment belongs to, so a mix-up shows in the joined
 * bits. The last test runs whole lines through AisDecoder, from sentence to decoded message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ais/ais_decoder.h"
#include "ais/fragment_assembler.h"
#include "ais/vdm_sentence.h"
#include "tests/ais/payload_builder.h"

namespace {

// The two fragments of a real type 5 message (channel B, sequence id 9).
const char* PART_1 = "!AIVDM,2,1,9,B,55R3Vn82=ILTQ3KKS>1<D60Dq@E918U<F222221J1`?164vc03S1CCAD,0*2A";
const char* PART_2 = "!AIVDM,2,2,9,B,`88888888888880,2*76";

// A fragment of a 3-part message with a payload of one character per part.
std::string fragment(int number, char id, char channel, char payload = 'w', int count = 3) {
    // One payload character is six bits with no fill bits: '1', '2' and '3' arrive as the values
    // 1, 2 and 3, and the default 'w' as 63.
    return vdm_sentence("AIVDM," + std::to_string(count) + "," + std::to_string(number) + "," + id + "," + channel + "," +
                        payload + ",0");
}

struct Feed {
    FragmentAssembler assembler;
    AisBits message;
    // True when the line completes a message.
    bool operator()(const std::string& line, int64_t now_ms = 0) {
        auto s = parse_vdm_sentence(line);
        EXPECT_TRUE(s) << line;
        // EXPECT_TRUE lets the function run on after a failed parse, so s is tested again before
        // it is dereferenced.
        return s && add_fragment(assembler, *s, now_ms, message);
    }
};

TEST(FragmentAssembler, TheFragmentsOfAMessageMakeOneAndTheLastFillBitsCount) {
    Feed feed;
    EXPECT_FALSE(feed(PART_1));
    ASSERT_TRUE(feed(PART_2));
    // 56 and 15 characters make 336 + 90 = 426 bits, and the 2 fill bits that the last fragment
    // declares are taken off.
    EXPECT_EQ(feed.message.bit_count, 56 * 6 + 15 * 6 - 2); // 424 bits
    EXPECT_EQ(unsigned_field(feed.message, 0, 6), 5u);
    EXPECT_EQ(unsigned_field(feed.message, 8, 30), 371255000u);
    // Nothing is left under way.
    EXPECT_FALSE(feed(PART_2));
}

TEST(FragmentAssembler, MessagesInterleavedOnTwoChannelsAndTwoIdsStayApart) {
    Feed feed;
    // The three messages share either a channel or an id with another, so matching by one of the
    // two alone would join wrong fragments. They also finish in another order than they began.
    EXPECT_FALSE(feed(fragment(1, '1', 'A', '1')));
    EXPECT_FALSE(feed(fragment(1, '1', 'B', '2')));
    EXPECT_FALSE(feed(fragment(1, '2', 'A', '3')));
    EXPECT_FALSE(feed(fragment(2, '1', 'B', '2')));
    EXPECT_FALSE(feed(fragment(2, '1', 'A', '1')));
    EXPECT_FALSE(feed(fragment(2, '2', 'A', '3')));
    ASSERT_TRUE(feed(fragment(3, '1', 'B', '2')));
    EXPECT_EQ(unsigned_field(feed.message, 0, 18), 0b000010'000010'000010u);
    ASSERT_TRUE(feed(fragment(3, '2', 'A', '3')));
    EXPECT_EQ(unsigned_field(feed.message, 0, 18), 0b000011'000011'000011u);
    ASSERT_TRUE(feed(fragment(3, '1', 'A', '1')));
    EXPECT_EQ(unsigned_field(feed.message, 0, 18), 0b000001'000001'000001u);
}

TEST(FragmentAssembler, ALostOrDisorderedFragmentGivesUpTheMessage) {
    // In the last case the second line calls itself 2 of 2 after a first of 3; without comparing
    // the counts it would pass as the final fragment. In the case before it, the repeated fragment
    // ends the message, so the third has nothing to complete.
    struct Case {
        const char* what;
        std::vector<std::string> lines;
    } cases[] = {
        {"middle fragment lost", {fragment(1, '4', 'A'), fragment(3, '4', 'A')}},
        {"first fragment lost", {fragment(2, '4', 'A'), fragment(3, '4', 'A')}},
        {"a fragment twice", {fragment(1, '4', 'A'), fragment(2, '4', 'A'), fragment(2, '4', 'A'), fragment(3, '4', 'A')}},
        {"another fragment count", {fragment(1, '4', 'A'), fragment(2, '4', 'A', 'w', 2)}},
    };
    for (const Case& c : cases) {
        // Each case uses id 4 on channel A, so a shared assembler would carry fragments from one
        // case into the next.
        Feed feed;
        for (const std::string& line : c.lines) EXPECT_FALSE(feed(line)) << c.what << ": " << line;
    }
    // A new first fragment starts the message again over an unfinished one.
    Feed feed;
    EXPECT_FALSE(feed(fragment(1, '4', 'A', '1')));
    EXPECT_FALSE(feed(fragment(1, '4', 'A', '2')));
    EXPECT_FALSE(feed(fragment(2, '4', 'A', '2')));
    ASSERT_TRUE(feed(fragment(3, '4', 'A', '2')));
    // The first six bits come from fragment 1; the value 2 shows that the second start replaced
    // the first.
    EXPECT_EQ(unsigned_field(feed.message, 0, 6), 2u);
}

TEST(FragmentAssembler, StaleFragmentsAreDropped) {
    Feed feed;
    EXPECT_FALSE(feed(PART_1, 1000));
    // One millisecond past the limit is too old, while an age of exactly FRAGMENT_STALE_MS, below,
    // still completes the message.
    EXPECT_FALSE(feed(PART_2, 1000 + FRAGMENT_STALE_MS + 1));
    EXPECT_FALSE(feed(PART_1, 50000));
    EXPECT_TRUE(feed(PART_2, 50000 + FRAGMENT_STALE_MS));
    // A clock set back leaves nothing half-made.
    EXPECT_FALSE(feed(PART_1, 50000));
    // The age is -10000 ms here, which a check for too great an age alone would let through.
    EXPECT_FALSE(feed(PART_2, 40000));
}

TEST(FragmentAssembler, MoreMessagesUnderWayThanSlotsGiveUpTheOldest) {
    Feed feed;
    const std::string channels = "ABCDEFGHIJ";
    // Opens one message more than there are slots, each a millisecond later, so channel A's is the
    // oldest and is given up. The string has ten letters, so PENDING_MESSAGES can be at most 9
    // here.
    for (int i = 0; i < PENDING_MESSAGES + 1; ++i) EXPECT_FALSE(feed(fragment(1, '1', channels[size_t(i)]), i));
    // These late fragments of A must not take a slot either, or one of the messages finished below
    // would be lost.
    EXPECT_FALSE(feed(fragment(2, '1', 'A'), 20));
    EXPECT_FALSE(feed(fragment(3, '1', 'A'), 20));
    for (int i = 1; i < PENDING_MESSAGES + 1; ++i) {
        EXPECT_FALSE(feed(fragment(2, '1', channels[size_t(i)]), 20));
        EXPECT_TRUE(feed(fragment(3, '1', channels[size_t(i)]), 20)) << channels[size_t(i)];
    }
}

TEST(AisDecoder, LinesToMessagesAndTheOwnShip) {
    AisDecoder decoder;
    AisMessage m;
    EXPECT_FALSE(decode_ais_line(decoder, PART_1, 0, m));
    ASSERT_TRUE(decode_ais_line(decoder, PART_2, 0, m));
    EXPECT_EQ(m.type, 5);
    EXPECT_STREQ(m.name, "SEA ENTERPRISE");
    EXPECT_FALSE(m.own_ship);
    // The talker AIVDO marks the own ship's report. The sentence is built here so that its
    // checksum fits the changed talker.
    ASSERT_TRUE(decode_ais_line(decoder, vdm_sentence("AIVDO,1,1,,,13aDp<PP000IwSlN?Wm@0?wN2<1T,0"), 0, m));
    EXPECT_TRUE(m.own_ship);
    EXPECT_EQ(m.mmsi, 244660274u);
    // Types orika does not read: base station (4), binary (6, 8), long range (27).
    for (const char* line : {"!AIVDM,1,1,,A,403t97Av:581D`bPsTF:?A700<;3,0*6A", "!AIVDM,1,1,,A,83aIj>0j2d<tLL=MM1T0a?a@0000,0*02",
                             "!AIVDM,1,1,,A,63aDorH0RW?:<SL6000000000000,0*76",
                             "!AIVDM,1,1,,A,K3KLehP0rPTJ10Qr,0*2A", "$GPRMC,213950.00,A,5250.53669,N,,,,*00"})
        EXPECT_FALSE(decode_ais_line(decoder, line, 0, m)) << line;
}

} // namespace
