#include <gtest/gtest.h>

#include <vector>

#include "ais/anchor_watch.h"

namespace {

// Positions metres north of the anchor at 35°N 139°E.
constexpr float ANCHOR_LAT = 35.0f, ANCHOR_LON = 139.0f;
float north_m(float metres) { return ANCHOR_LAT + metres / (1852.0f * 60); }

struct Fix {
    int64_t ms;
    float metres_north;
    AnchorState expected;
};

void run(AnchorWatch& watch, const std::vector<Fix>& fixes, const char* what) {
    for (const Fix& f : fixes)
        EXPECT_EQ(update_anchor_watch(watch, north_m(f.metres_north), ANCHOR_LON, f.ms), f.expected)
            << what << " at " << f.ms << " ms";
}

AnchorWatch dropped() {
    AnchorWatch watch;
    drop_anchor(watch, ANCHOR_LAT, ANCHOR_LON, DEFAULT_ANCHOR_RADIUS_M, DEFAULT_ANCHOR_GRACE_MS);
    return watch;
}

TEST(AnchorWatch, ADriftOutSetsOffTheAlarmAfterTheGracePeriod) {
    AnchorWatch watch = dropped();
    run(watch,
        {{0, 10, AnchorState::inside},
         {1000, 49, AnchorState::inside},
         {2000, 55, AnchorState::outside},
         {17000, 60, AnchorState::outside},
         {32000, 70, AnchorState::outside}, // exactly the grace period: not yet longer
         {33000, 75, AnchorState::alarm},
         {34000, 80, AnchorState::alarm}},
        "drift");
    run(watch, {{35000, 85, AnchorState::alarm}, {99000, 85, AnchorState::alarm}}, "still outside");
    // Back inside ends it; a second drift sounds it again.
    run(watch,
        {{100000, 20, AnchorState::inside}, {101000, 60, AnchorState::outside}, {131001, 60, AnchorState::alarm}},
        "second drift");
}

TEST(AnchorWatch, AStrayFixDoesNotSoundIt) {
    AnchorWatch watch = dropped();
    run(watch,
        {{0, 0, AnchorState::inside},
         {1000, 400, AnchorState::outside}, // one wild fix
         {2000, 5, AnchorState::inside},
         {40000, 5, AnchorState::inside},
         {41000, 60, AnchorState::outside}, // the countdown starts afresh
         {71000, 60, AnchorState::outside},
         {71500, 45, AnchorState::inside},
         {200000, 45, AnchorState::inside}},
        "stray fixes");
    // Without a fix nothing happens, and a watch never dropped never sounds.
    AnchorWatch off;
    run(off, {{0, 500, AnchorState::off}, {100000, 500, AnchorState::off}}, "no anchor");
}

TEST(AnchorWatch, RadiusGraceAndWeighing) {
    AnchorWatch watch;
    drop_anchor(watch, ANCHOR_LAT, ANCHOR_LON, 120, 5000);
    // Floats hold positions here to about 0.4 m north and 1.4 m east.
    EXPECT_NEAR(distance_from_anchor_m(watch, north_m(100), ANCHOR_LON), 100, 0.5);
    EXPECT_NEAR(distance_from_anchor_m(watch, ANCHOR_LAT, ANCHOR_LON + 100 / (1852.0f * 60 * 0.819152f)), 100, 1.5);
    run(watch, {{0, 110, AnchorState::inside}, {1000, 130, AnchorState::outside}, {6001, 130, AnchorState::alarm}},
        "120 m, 5 s");
    weigh_anchor(watch);
    run(watch, {{7000, 500, AnchorState::off}}, "weighed");
}

// From the position back to the anchor: a ship 100 m east of it looks west.
TEST(AnchorWatch, TheBearingPointsFromThePositionToTheAnchor) {
    const float east_100m = ANCHOR_LON + 100 / (1852.0f * 60 * 0.819152f); // cos 35 deg
    struct Case {
        float lat, lon, bearing;
    } cases[] = {
        {north_m(100), ANCHOR_LON, 180}, {north_m(-100), ANCHOR_LON, 0},     {ANCHOR_LAT, east_100m, 270},
        {north_m(100), east_100m, 225},  {ANCHOR_LAT, ANCHOR_LON, 0}, // at the anchor: no direction
    };
    AnchorWatch watch = dropped();
    for (const Case& c : cases) EXPECT_NEAR(bearing_to_anchor(watch, c.lat, c.lon), c.bearing, 0.5) << c.bearing;
    // The watch keeps the last position's distance and bearing.
    update_anchor_watch(watch, north_m(-30), ANCHOR_LON, 0);
    EXPECT_NEAR(watch.distance_m, 30, 0.5);
    EXPECT_NEAR(watch.bearing_deg, 0, 0.5);
}

} // namespace
