// The planner's own course and distance rule, against values worked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "navmath/mid_latitude_sailing.h"

namespace {

TEST(MidLatitudeSailing, CoursesAndDistancesWorkedByHand) {
    struct Case {
        const char* what;
        float from_lat, from_lon, lat, lon;
        float course, distance;
    } cases[] = {
        // Equal latitudes: 60 x dlon x cos(lat), courses named, not from atan2.
        {"due east", 35, 139, 35, 140, 90, 49.14912f},
        {"due west", 35, 140, 35, 139, 270, 49.14912f},
        {"on the leg's start", 35, 139, 35, 139, 270, 0},
        // Equal longitudes: the latitude difference over cos(0) or cos(180).
        {"due north", 34, 139, 35, 139, 0, 60},
        {"due south", 35, 139, 34, 139, 180, 60},
        // dep = cos(34.5) = 0.8241262, course = atan(dep) = 39.49283,
        // distance = 60 / cos(course) = 77.75000.
        {"north-east", 34, 139, 35, 140, 39.49283f, 77.75000f},
        // The course stays between -180 and 180; the distance stays positive.
        {"south-west", 35, 140, 34, 139, -140.50717f, 77.75000f},
        {"north-west", 34, 140, 35, 139, -39.49283f, 77.75000f},
        // Across the equator the mean latitude is 0: dep = dlon.
        {"over the equator", -1, 139, 1, 141, 45, 169.70563f},
    };
    for (const Case& c : cases) {
        LegCourse leg = mid_latitude_sailing(c.from_lat, c.from_lon, c.lat, c.lon);
        EXPECT_NEAR(leg.course, c.course, 2e-4) << c.what;
        EXPECT_NEAR(leg.distance, c.distance, 2e-4) << c.what;
    }
}

TEST(MidLatitudeSailing, EqualLatitudesAreExactlyNinetyOrTwoSeventy) {
    // A hair of longitude east still counts as east; nothing east is west.
    EXPECT_EQ(mid_latitude_sailing(35.1f, 139.5f, 35.1f, 139.50002f).course, 90.0f);
    EXPECT_EQ(mid_latitude_sailing(35.1f, 139.5f, 35.1f, 139.49998f).course, 270.0f);
    // A hair of latitude leaves the special case: the course comes from atan2.
    LegCourse almost = mid_latitude_sailing(35.1f, 139.5f, 35.100002f, 139.6f);
    EXPECT_GT(almost.course, 89.9f);
    EXPECT_LT(almost.course, 90.0f);
}

TEST(MidLatitudeSailing, DueSouthHasAPositiveDistanceWhicheverSignTheCourseTakes) {
    LegCourse leg = mid_latitude_sailing(35.5f, 139.75f, 35.25f, 139.75f);
    EXPECT_EQ(std::fabs(leg.course), 180.0f);
    EXPECT_FLOAT_EQ(leg.distance, 15.0f);
}

} // namespace
