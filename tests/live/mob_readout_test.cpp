// The MOB's readout against a table worked by hand: the mark at 35 20.00 N
// 139 40.00 E, the variation 6 W (magnetic = true + 6), distances by the
// planner's mid-latitude sailing (a minute of latitude a mile, one of longitude
// cos(mean latitude) of a mile).
#include "live/mob_readout.h"

#include <gtest/gtest.h>

namespace {

constexpr float MARK_LAT = 35 + 20.0f / 60, MARK_LON = 139 + 40.0f / 60;
constexpr int64_t MARKED_MS = 5000;

struct Case {
    const char* what;
    double north_minutes, east_minutes; // the boat from the mark
    const char* bearing;
    const char* distance;
};

// cos(35 20.00') = 0.815801: a minute of longitude is 0.82 mile there. A boat
// 0.30' south and 0.40 mile west of the mark (0.40 / cos(35 19.85') = 0.49030'
// of longitude) is 0.50 mile from it, bearing atan(0.40 / 0.30) = 053.1 true.
const Case CASES[] = {
    {"a mile south", -1.00, 0, "BRG  006\xDFM", "DST  1.00M"},
    {"a mile north", 1.00, 0, "BRG  186\xDFM", "DST  1.00M"},
    {"a minute of longitude west", 0, -1.00, "BRG  096\xDFM", "DST  0.82M"},
    {"a minute of longitude east", 0, 1.00, "BRG  276\xDFM", "DST  0.82M"},
    {"three, four, five", -0.30, -0.49030, "BRG  059\xDFM", "DST  0.50M"},
    {"on the mark", 0, 0, "BRG  ---\xDFM", "DST  0.00M"},
    {"within the last hundredth", 0.004, 0, "BRG  ---\xDFM", "DST  0.00M"},
    {"twelve miles south", -12.0, 0, "BRG  006\xDFM", "DST  12.0M"},
    {"a hundred and fifty miles north", 150.0, 0, "BRG  186\xDFM", "DST   150M"},
};

TEST(MobReadout, BearingAndDistanceFromTheBoatToTheMarkAsWorkedByHand) {
    live::MobMark mark;
    mark.lat = MARK_LAT;
    mark.lon = MARK_LON;
    mark.marked_ms = MARKED_MS;
    mark.utc_seconds = 1780283021; // 2026-06-01T03:03:41Z
    track::RecordClock clock;
    clock.utc_offset_minutes = 9 * 60;
    for (const Case& c : CASES) {
        live::BoatPosition boat;
        boat.lat = float(35 + (20.0 + c.north_minutes) / 60);
        boat.lon = float(139 + (40.0 + c.east_minutes) / 60);
        std::array<std::string, 4> texts = live::mob_readout_texts(mark, clock, boat, -6.0f, MARKED_MS + 754000);
        EXPECT_EQ(texts[0], " MOB 12:03:41") << c.what;
        EXPECT_EQ(texts[1], c.bearing) << c.what;
        EXPECT_EQ(texts[2], c.distance) << c.what;
        EXPECT_EQ(texts[3], "  +0:12:34") << c.what;
    }
}

TEST(MobReadout, TheTimeSinceTheMarkAndNoFiguresWithoutABoat) {
    live::MobMark mark;
    mark.marked_ms = MARKED_MS;
    track::RecordClock clock;
    struct Since {
        int64_t ms;
        const char* text;
    } since[] = {{0, "  +0:00:00"}, {999, "  +0:00:00"}, {3723000, "  +1:02:03"}, {359999000, " +99:59:59"},
                 {400000000, " +99:59:59"}};
    for (const Since& s : since) {
        std::array<std::string, 4> texts = live::mob_readout_texts(mark, clock, std::nullopt, 0, MARKED_MS + s.ms);
        EXPECT_EQ(texts[1], "BRG  ---\xDFM");
        EXPECT_EQ(texts[2], "DST  -.--M");
        EXPECT_EQ(texts[3], s.text) << s.ms;
    }
}

} // namespace
