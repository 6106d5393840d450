// The moment of an RMC sentence, read through the parser as the recording reads
// it; the expected moments are GNU date's (date -u -d ... +%s).
#include "gps/rmc_date_time.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct Case {
    const char* what;
    const char* sentence;
    // No value means the sentence gives no moment at all, which is different from moment 0.
    // Decimals are dropped, so 235959.50 expects the whole second 946684799.
    std::optional<int64_t> seconds; // since 1970, UTC
};

TEST(RmcDateTime, TheDateAndTimeOfAFixAsAMomentInUtc) {
    // The table pins the century of a two-digit year: 80 and 99 are read as 1980 and 1999, but 79
    // as 2079. The leap second 235960 falls on the same moment as the midnight after it,
    // 946684800.
    const Case cases[] = {
        {"a fix", "$GPRMC,030000,A,3520.000,N,13940.000,E,5.0,0.0,010626,,,A*00", 1780282800},
        {"decimals of the second", "$GNRMC,235959.50,A,3520.000,N,13940.000,E,5.0,0.0,311299,,*00", 946684799},
        {"a leap year's day", "$GPRMC,000000,A,3520.000,N,13940.000,E,,,290224,,*00", 1709164800},
        {"GPS time's first day", "$GPRMC,000000,A,3520.000,N,13940.000,E,,,060180,,*00", 315964800},
        {"the last two-digit year", "$GPRMC,120000,A,3520.000,N,13940.000,E,,,311279,,*00", 3471249600},
        {"a leap second", "$GPRMC,235960,A,3520.000,N,13940.000,E,,,311299,,*00", 946684800},
        {"no date yet", "$GPRMC,030000,A,3520.000,N,13940.000,E,5.0,0.0,,,,A*00", std::nullopt},
        {"a receiver's zeros", "$GPRMC,030000,A,3520.000,N,13940.000,E,5.0,0.0,000000,,,A*00", std::nullopt},
        {"no such day", "$GPRMC,030000,A,3520.000,N,13940.000,E,5.0,0.0,290223,,,A*00", std::nullopt},
        {"a short date", "$GPRMC,030000,A,3520.000,N,13940.000,E,5.0,0.0,0106,,,A*00", std::nullopt},
        {"a letter in the date", "$GPRMC,030000,A,3520.000,N,13940.000,E,5.0,0.0,01062a,,,A*00", std::nullopt},
        {"no time", "$GPRMC,,A,3520.000,N,13940.000,E,5.0,0.0,010626,,,A*00", std::nullopt},
        {"a short time", "$GPRMC,0300,A,3520.000,N,13940.000,E,5.0,0.0,010626,,,A*00", std::nullopt},
        {"no such hour", "$GPRMC,240000,A,3520.000,N,13940.000,E,5.0,0.0,010626,,,A*00", std::nullopt},
    };
    for (const Case& c : cases) {
        RmcFields fields{};
        float variation = 0;
        // All the sentences have status A and a full position, so the parser must accept them even
        // without a usable date or time. The missing moment then has to come from rmc_utc_ms, not
        // from a refused sentence.
        ASSERT_TRUE(parse_rmc(c.sentence, fields, variation)) << c.what;
        std::optional<int64_t> ms = gps::rmc_utc_ms(fields);
        std::optional<int64_t> expected;
        // The result is in milliseconds, so 1780282800 becomes 1780282800000. An empty optional
        // stays empty and equals only another empty one.
        if (c.seconds) expected = *c.seconds * 1000;
        EXPECT_EQ(ms, expected) << c.what;
    }
}

} // namespace
