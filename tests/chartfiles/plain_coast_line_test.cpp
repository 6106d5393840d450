// The one-pass reading of plain coast lines must give exactly what the general
// reading (fields, then numbers) gives, and decline every other shape.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "chartfiles/field_splitter.h"
#include "chartfiles/plain_coast_line.h"
#include "navmath/decimal_text.h"

namespace {

void general(const char* line, double& lat, double& lon) {
    char a[14], b[14];
    split_fields(line, {{a, 14}, {b, 14}});
    lat = read_decimal(a);
    lon = read_decimal(b);
}

bool same_bits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

// The line as the readers hand it over: its NUL, then bytes up to the reach,
// digits that would change the numbers if they were taken.
std::string padded(const std::string& line) { return line + '\0' + std::string(PLAIN_LINE_REACH, '7'); }

TEST(PlainCoastLine, TakesPlainLinesAndReadsThemAsTheGeneralWayDoes) {
    const char* taken[] = {
        "35.274512,139.401200\r\n", "35.2,139.4\n", "-0.30,-0.30\r\n", "89.00,139.30\r\n", "99,0\r\n",
        "35,139", "35.,139.", "-0,-0\r\n", "1234567.12345,1.0\r\n", "35.2,139.4,extra\r\n", "35.2,139.4x\r\n", ".5,.5", "-.5,1",
        // Runs of digits around eight, numbers of 13 characters.
        "12345678,87654321\n", "123456789,1.12345678", "1234567890123,-123456789012", "12345678.1234,1.23456789012",
        "-1234567.1234,.123456789012", "1234567890.12,123456789012.",
    };
    for (const char* line : taken) {
        double lat = 0, lon = 0, want_lat, want_lon;
        ASSERT_TRUE(read_plain_coast_line(padded(line).c_str(), lat, lon)) << line;
        general(line, want_lat, want_lon);
        EXPECT_TRUE(same_bits(lat, want_lat)) << line;
        EXPECT_TRUE(same_bits(lon, want_lon)) << line;
    }
}

TEST(PlainCoastLine, DeclinesTheShapesOnlyTheGeneralReadingKnows) {
    const char* declined[] = {
        "",               "\r\n",           ",35.20,139.40",     " 35.2,139.4",   "+35.2,139.4",
        "35.2,,139.4",    "35.2, 139.4",    "35.2e1,139.4",      "35.2,1.394e2",  "35.2x,139.4",
        "99",             "-,1",            "35.2;139.4",    "12345678901234,1",
        "1,12345678.12345", "1.0000000000000001,1", "35.2\0,139.4",
        "1234567890123.,1", "1,1234567890123.", "-1234567890123,1", "1,1234567890.123", "1,12345678901234567",
    };
    for (const char* line : declined) {
        double lat = 7, lon = 7;
        EXPECT_FALSE(read_plain_coast_line(padded(line).c_str(), lat, lon)) << '"' << line << '"';
        EXPECT_EQ(lat, 7);
        EXPECT_EQ(lon, 7);
    }
}

TEST(PlainCoastLine, RandomLinesAgreeWithTheGeneralReading) {
    std::mt19937 rng(20261220);
    const std::string alphabet = "0123456789012345678901234567890123456789.,-+e \r\nx";
    for (int i = 0; i < 200000; ++i) {
        std::string line;
        int length = int(rng() % 30);
        for (int k = 0; k < length; ++k) line.push_back(alphabet[rng() % alphabet.size()]);
        double lat = 0, lon = 0;
        if (!read_plain_coast_line(padded(line).c_str(), lat, lon)) continue;
        double want_lat, want_lon;
        general(line.c_str(), want_lat, want_lon);
        ASSERT_TRUE(same_bits(lat, want_lat)) << line;
        ASSERT_TRUE(same_bits(lon, want_lon)) << line;
    }
}

} // namespace
