// --palette auto: the palette the sun calls for, at times and places whose
// altitudes python3-ephem gives (data/sun_palette_table.txt), along a sunset and
// sunrise, and where the sun is reckoned from.
#include "app/sun_palette.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "navmath/sun_position.h"
#include "tests/support/chart_views.h"

namespace {

using platform::ScreenPalette;

// Tries each palette's own name. An unknown one is recorded as a failure but still returns day, so
// the remaining rows of the table are tested too.
ScreenPalette palette_named(const std::string& name) {
    for (auto p : {ScreenPalette::day, ScreenPalette::dusk, ScreenPalette::night})
        if (name == platform::palette_name(p)) return p;
    ADD_FAILURE() << "no palette " << name;
    return ScreenPalette::day;
}

// "YYYY-MM-DDTHH:MM:SSZ" as seconds since 1970.
int64_t utc_seconds(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    EXPECT_EQ(std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%dZ", &y, &mo, &d, &h, &mi, &s), 6) << text;
    using namespace std::chrono;
    // The type is written std::chrono::day in full because the variable day, already in scope
    // here, hides it.
    sys_days day{year{y} / month{unsigned(mo)} / std::chrono::day{unsigned(d)}};
    // Whole days since 1970 plus the time of day: 1970-01-02T01:01:01Z gives 86400 + 3600 + 60 + 1
    // = 90061.
    return day.time_since_epoch().count() * 86400LL + h * 3600 + mi * 60 + s;
}

TEST(SunPalette, TheTableOfTimesAndPlaces) {
    std::ifstream in(std::string(APP_TEST_DATA) + "/sun_palette_table.txt");
    ASSERT_TRUE(in);
    int rows = 0;
    for (std::string line; std::getline(in, line);) {
        // Drops a trailing # comment; without a # the find gives npos and the whole line is kept.
        std::istringstream fields(line.substr(0, line.find('#')));
        double lat = 0, lon = 0, listed = 0;
        std::string utc, last, expected;
        // Blank and comment lines do not yield all six fields and are passed over.
        if (!(fields >> lat >> lon >> utc >> listed >> last >> expected)) continue;
        ++rows;
        double altitude = sun_altitude_deg(utc_seconds(utc), lat, lon);
        EXPECT_NEAR(altitude, listed, 0.03) << line;
        // The palette in use before is an input as well, since between the thresholds the same
        // altitude can call for either of two.
        EXPECT_EQ(palette_for_sun(palette_named(last), altitude), palette_named(expected)) << line;
    }
    // Keeps a table with no readable row from passing unnoticed.
    EXPECT_GT(rows, 0);
}

// Down through the thresholds and back up, a tenth of a degree at a time.
TEST(SunPalette, ASunsetAndASunriseSwitchAtTheThresholdsAndADegreeAbove) {
    struct Switch {
        double altitude;
        ScreenPalette to;
    };
    std::vector<Switch> switches;
    ScreenPalette called = ScreenPalette::day;
    // Feeds each answer back in as the palette in use and notes only the changes.
    auto step = [&](int tenths) {
        ScreenPalette next = palette_for_sun(called, tenths / 10.0);
        if (next != called) switches.push_back({tenths / 10.0, next});
        called = next;
    };
    // Counts in whole tenths, so no rounding error builds up along the way.
    for (int t = 100; t >= -100; --t) step(t);
    for (int t = -100; t <= 100; ++t) step(t);
    ASSERT_EQ(switches.size(), 4u);
    // Day still holds at 6.0 and dusk at -6.0; the way back needs a full degree more, -5.0 and
    // 7.0.
    EXPECT_DOUBLE_EQ(switches[0].altitude, 5.9);
    EXPECT_EQ(switches[0].to, ScreenPalette::dusk);
    EXPECT_DOUBLE_EQ(switches[1].altitude, -6.1);
    EXPECT_EQ(switches[1].to, ScreenPalette::night);
    EXPECT_DOUBLE_EQ(switches[2].altitude, -5.0);
    EXPECT_EQ(switches[2].to, ScreenPalette::dusk);
    EXPECT_DOUBLE_EQ(switches[3].altitude, 7.0);
    EXPECT_EQ(switches[3].to, ScreenPalette::day);
}

TEST(SunPalette, TheSunIsReckonedAtTheLastFixElseTheChartsCentre) {
    NavSession session;
    // Before a region is chosen, region 1's centre: 34 45 N, 139 10 E.
    EXPECT_NEAR(sun_place(session).lat, 34.75, 1e-4);
    EXPECT_NEAR(sun_place(session).lon, 139 + 10 / 60.0, 1e-4);
    session.chart = test_support::region_view(8); // 33 00 N, 132 35 E
    EXPECT_NEAR(sun_place(session).lat, 33.0, 1e-4);
    EXPECT_NEAR(sun_place(session).lon, 132 + 35 / 60.0, 1e-4);
    // The chart stays on region 8, so the result shows that a fix goes before the chart's centre.
    session.gps_port.last_fix = gps::FixPosition{35.375f, 139.833f};
    EXPECT_FLOAT_EQ(float(sun_place(session).lat), 35.375f);
    EXPECT_FLOAT_EQ(float(sun_place(session).lon), 139.833f);
}

} // namespace
