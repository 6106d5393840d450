// The collector alone, byte by byte: what the receive path hands it in pieces.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "gps/sentence_collector.h"
#include "nmea_test_text.h"

namespace {

using gps_test::nmea;
using gps_test::taken;

// Every sentence the collector takes from bytes handed over in pieces of piece bytes.
std::vector<std::string> collect_all(const std::string& bytes, size_t piece, bool for_companion = false) {
    std::vector<std::string> found;
    NmeaSentence sentence;
    SentenceCollector collector(sentence, for_companion);
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    for (size_t at = 0; at < bytes.size();) {
        size_t n = std::min(piece, bytes.size() - at);
        bool whole = false;
        at += collector.collect(data + at, n, whole);
        if (whole) found.emplace_back(sentence.view());
    }
    return found;
}

const std::string RMC = nmea("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W");

TEST(SentenceCollector, ACharacterAnywhereInTheLineDecidesItsFate) {
    // Every position, so that the scan's blocks of sixteen and its tail all meet each case.
    for (size_t at = 1; at + 2 < RMC.size(); ++at) {
        SCOPED_TRACE(at);
        for (char control : {'\0', '\x01', '\t', '\x1F', '\x7F'}) {
            std::string damaged = RMC;
            damaged[at] = control;
            EXPECT_EQ(collect_all(damaged + RMC, 1000), std::vector<std::string>{taken(RMC)});
        }
        std::string restarted = RMC.substr(0, at) + RMC;
        EXPECT_EQ(collect_all(restarted, 1000), std::vector<std::string>{taken(RMC)}) << "a $ begins again";
    }
    // A byte with its high bit set is no control character (a line without a checksum shows it).
    const std::string unchecked = "$GPRMC,000001,A,4807.038,N,01131.000,E,0.0,0.0,230394,,\r\n";
    for (size_t at = 6; at + 2 < unchecked.size(); ++at) {
        if (unchecked[at] == ',') continue;
        std::string high = unchecked;
        high[at] = char(0xB1);
        EXPECT_EQ(collect_all(high, 1000), std::vector<std::string>{taken(high)}) << at;
    }
}

TEST(SentenceCollector, PiecesOfAnySizeGiveTheSameSentences) {
    std::string bytes = "noise" + RMC + nmea("GPGGA,1,2,3") + RMC.substr(0, RMC.size() - 1) + "\r" + RMC;
    std::vector<std::string> whole = collect_all(bytes, bytes.size());
    ASSERT_EQ(whole, (std::vector<std::string>{taken(RMC), taken(RMC), taken(RMC)}));
    for (size_t piece = 1; piece < 40; ++piece) EXPECT_EQ(collect_all(bytes, piece), whole) << piece;
}

TEST(SentenceCollector, ALineLongerThanTheBufferIsDropped) {
    std::string body = "GPRMC,1,A,3520.000,N,13945.000,E,0.0,0.0,010524,," + std::string(200, '0');
    std::string longest = nmea(body.substr(0, NMEA_LINE_SIZE - 1 - 4)); // "$" + body + "*hh" fills the buffer
    std::string too_long = nmea(body.substr(0, NMEA_LINE_SIZE - 4));
    EXPECT_EQ(collect_all(longest + too_long + RMC, 1000), (std::vector<std::string>{taken(longest), taken(RMC)}));
}

TEST(SentenceCollector, TheCompanionsLinesWhenAskedAndTheSameRmcSentencesEitherWay) {
    const std::string AIS = "!AIVDM,1,1,,A,15M67FC000G?ufbE`FepT@3n00Sa,0*5C\r\n";
    const std::string DPT = nmea("SDDPT,5.2,-1.5");
    const std::string COMMENT = "# a receiver's banner, or a note in a capture\r\n";
    struct Case {
        std::string bytes;
        std::vector<std::string> rmc_only, for_companion;
    } cases[] = {
        // The instruments' sentences as they come, damaged ones too (their reader checks
        // them); a damaged RMC sentence is never taken.
        {DPT + RMC + "$SDDBT,17.0,f,5.1,M,2.8,F*00\r\n" + RMC.substr(0, 30) + "\r\n",
         {taken(RMC)},
         {taken(DPT), taken(RMC), "$SDDBT,17.0,f,5.1,M,2.8,F*00"}},
        {AIS + RMC + AIS, {taken(RMC)}, {taken(AIS), taken(RMC), taken(AIS)}},
        // Text between sentences, longer than one scan of sixteen bytes, is passed over.
        {COMMENT + AIS + COMMENT + RMC + COMMENT + AIS, {taken(RMC)}, {taken(AIS), taken(RMC), taken(AIS)}},
        // A "!" inside a "$" sentence is one of its characters: it is not taken
        // either way (the checksum no longer holds), nor does it start a line.
        {RMC.substr(0, 20) + "!" + RMC.substr(20) + RMC, {taken(RMC)}, {taken(RMC)}},
        // A "$" ends an unfinished AIS line and begins the sentence.
        {AIS.substr(0, 30) + RMC, {taken(RMC)}, {taken(RMC)}},
        // A tag block before the "!" is left out; a damaged line is dropped.
        {"\\s:r1,c:1*00\\" + AIS + AIS.substr(0, 10) + "\x01" + AIS.substr(10), {}, {taken(AIS)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(collect_all(c.bytes, 1000), c.rmc_only) << c.bytes;
        for (size_t piece : {size_t(1), size_t(7), size_t(1000)})
            EXPECT_EQ(collect_all(c.bytes, piece, true), c.for_companion) << c.bytes << piece;
    }
}

} // namespace
