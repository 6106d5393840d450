// The instrument store: values with their source and arrival, blank once older
// than three of their own periods (5 s while the period is unknown), several
// sources of one quantity.
#include <gtest/gtest.h>

#include <climits>

#include "gps/instrument_store.h"

namespace {

using instruments::current_value;
using instruments::InstrumentStore;
using instruments::Quantity;
using instruments::source_name;
using instruments::take_value;

const auto DBT = source_name("gps", "SDDBT");
const auto DPT = source_name("gps", "SDDPT");

// Arrivals at these times (ms), value i the i-th.
void arrive(InstrumentStore& store, const instruments::SourceName& source, std::initializer_list<int64_t> times) {
    // The values count up from 0, so each arrival carries a different depth.
    float v = 0;
    for (int64_t t : times) take_value(store, Quantity::depth_below_transducer_m, v++, source, t);
}

bool current_at(const InstrumentStore& store, int64_t now) {
    return current_value(store, Quantity::depth_below_transducer_m, now).has_value();
}

// The age is counted from the arrival: 12'500 - 10'000 gives 2'500. With a single arrival the
// limit of 5 s is inclusive, so the value from 10'000 is still there at 15'000.
TEST(InstrumentStore, AValueKeepsItsSourceAndArrivalAndIsNoneOnceTooOld) {
    InstrumentStore store;
    EXPECT_FALSE(current_at(store, 0)) << "nothing heard";
    take_value(store, Quantity::depth_below_transducer_m, 5.1f, DBT, 10'000);
    auto now = current_value(store, Quantity::depth_below_transducer_m, 12'500);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->value, 5.1f);
    EXPECT_EQ(now->source.view(), "gps:SDDBT");
    EXPECT_EQ(now->age_ms, 2'500);
    // One arrival: no period yet, 5 s.
    EXPECT_TRUE(current_at(store, 15'000));
    EXPECT_FALSE(current_at(store, 15'001));
    EXPECT_FALSE(current_value(store, Quantity::water_speed_kt, 10'000)) << "other quantities are apart";
}

TEST(InstrumentStore, ThePeriodIsLearnedFromTheArrivalsAndASingleGapDoesNotStretchIt) {
    // The period is the median of the intervals between neighbouring arrivals, the lower one when
    // their number is even, and a value lasts three periods. For the single gap the intervals are
    // 1000, 1000, 10000, 1000: the median stays 1000, and 13000 + 3000 gives 16000. After slowing
    // down they are 1000, 10000, 10000, so 21000 + 30000 gives 51000. Intervals of 1 ms are
    // repeats and do not count, while 50 ms does; 999 is the step from the repeat at 1 to the
    // arrival at 1000.
    struct Case {
        const char* name;
        std::initializer_list<int64_t> arrivals;
        int64_t last_current; // the last moment the latest value is current
    } cases[] = {
        {"1 Hz", {0, 1000, 2000, 3000}, 6000},
        {"10 Hz", {0, 100, 200, 300}, 600},
        {"two arrivals: their interval", {0, 2000}, 8000},
        {"three: the shorter of the two intervals", {0, 1000, 4000}, 7000},
        {"one gap among steady arrivals", {0, 1000, 2000, 12000, 13000}, 16000},
        {"slowed down for good", {0, 1000, 11000, 21000}, 51000},
        {"jitter of a network stream: the median", {0, 900, 2100, 3000}, 3000 + 3 * 900},
        {"each sentence heard twice, 1 ms apart", {0, 1, 1000, 1001, 2000, 2001}, 2001 + 3 * 999},
        {"20 Hz is a period", {0, 50, 100, 150}, 150 + 3 * 50},
    };
    for (const Case& c : cases) {
        InstrumentStore store;
        arrive(store, DBT, c.arrivals);
        EXPECT_TRUE(current_at(store, c.last_current)) << c.name;
        EXPECT_FALSE(current_at(store, c.last_current + 1)) << c.name;
        // The expiry is the first moment at which the value is no longer current, hence one past
        // last_current: 6001 for the 1 Hz case.
        EXPECT_EQ(instruments::value_expires_ms(store, Quantity::depth_below_transducer_m, c.last_current - 1),
                  c.last_current + 1)
            << c.name;
    }
}

// What decides between two current sources is which was heard first, not which is newer: at 3500
// DBT's arrival at 3010 is the later one, yet DPT is read. DPT's last arrival at 3000 with a
// period of 1000 keeps it current up to and including 6000.
TEST(InstrumentStore, TheSourceHeardFirstIsReadWhileCurrentThenTheNext) {
    InstrumentStore store;
    for (int64_t t = 0; t <= 3000; t += 1000) {
        take_value(store, Quantity::depth_below_transducer_m, 5.0f, DPT, t);
        take_value(store, Quantity::depth_below_transducer_m, 5.2f, DBT, t + 10);
    }
    EXPECT_EQ(current_value(store, Quantity::depth_below_transducer_m, 3500)->source, DPT);
    // DPT falls silent: DBT's value takes over once DPT's is stale, not before.
    for (int64_t t = 4000; t <= 7000; t += 1000) take_value(store, Quantity::depth_below_transducer_m, 5.3f, DBT, t + 10);
    EXPECT_EQ(current_value(store, Quantity::depth_below_transducer_m, 6000)->source, DPT);
    auto later = current_value(store, Quantity::depth_below_transducer_m, 6001);
    ASSERT_TRUE(later);
    EXPECT_EQ(later->source, DBT);
    EXPECT_EQ(later->value, 5.3f);
    // ... and DPT back again is read again at once.
    take_value(store, Quantity::depth_below_transducer_m, 4.9f, DPT, 7500);
    // DPT kept its place before DBT through the silence, so one arrival is enough, although DBT's
    // value from 7010 is still current.
    EXPECT_EQ(current_value(store, Quantity::depth_below_transducer_m, 7500)->value, 4.9f);
}

TEST(InstrumentStore, AFifthSourceTakesThePlaceOfTheOneHeardLongestAgo) {
    InstrumentStore store;
    const char* talkers[] = {"IIDBT", "SDDBT", "YXDBT", "VWDBT", "GPDBT"};
    for (int i = 0; i < 5; ++i)
        take_value(store, Quantity::depth_below_transducer_m, float(i), source_name("nmea", talkers[i]), 1000 * i);
    // The first is gone; the new one comes last, and the second is read.
    auto now = current_value(store, Quantity::depth_below_transducer_m, 4000);
    // At 4000 the first source, heard at 0, would still be within its 5 s and would be read as
    // 0.0; getting 1.0 shows that it was displaced and not merely stale.
    ASSERT_TRUE(now);
    EXPECT_EQ(now->source.view(), "nmea:SDDBT");
    EXPECT_EQ(now->value, 1.0f);
    // A quantity that was never heard has nothing to expire.
    EXPECT_EQ(instruments::value_expires_ms(store, Quantity::hdop, 0), INT64_MAX);
}

TEST(InstrumentStore, TheReceiversTimeIsKeptAsTheOtherValuesAre) {
    InstrumentStore store;
    instruments::take_utc_time(store, 1'709'164'801'250, source_name("gps", "GNZDA"), 100);
    auto now = instruments::current_utc_time(store, 600);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->value, 1'709'164'801'250);
    EXPECT_EQ(now->age_ms, 500);
    // A single arrival at 100 lasts 5 s here too, up to 5'100.
    EXPECT_FALSE(instruments::current_utc_time(store, 5'101));
}

TEST(InstrumentStore, ALongSourceNameIsCut) {
    // 15 characters are kept, counting the colon that joins the two parts.
    EXPECT_EQ(source_name("signalk", "n2k.115.depth").view(), "signalk:n2k.115");
    // Without a second part there is no colon either.
    EXPECT_EQ(source_name("gps").view(), "gps");
}

} // namespace
