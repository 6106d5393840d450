// Plane-sailing course and distance between two positions.
#include "navmath/course.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks plane-sailing courses in degrees and distances in nautical miles, north and east
// positive. Simple legs go through both functions from a table; the later tests pin quadrants,
// asymmetry, the zero meridian and the wrap at north. A degree of longitude counts 60 miles times
// the cosine of the second latitude.
struct Leg {
    const char* what;
    float lat1, lon1, lat2, lon2;
    float course, distance;
};

TEST(PlaneSailing, CourseAndDistanceOfSimpleLegs) {
    const float cos45 = float(std::cos(45.0 * 0.0174532925199433));
    const Leg legs[] = {
        {"same position", 35.5f, 139.75f, 35.5f, 139.75f, 180.0f, 0.0f},
        {"due north", 35.0f, 139.0f, 36.0f, 139.0f, 0.0f, 60.0f},
        {"due south", 36.0f, 139.0f, 35.0f, 139.0f, 180.0f, 60.0f},
        {"due east on the equator", 0.0f, 139.0f, 0.0f, 140.0f, 90.0f, 60.0f},
        {"due west on the equator", 0.0f, 140.0f, 0.0f, 139.0f, 270.0f, 60.0f},
        {"due east at 45 N", 45.0f, 139.0f, 45.0f, 140.0f, 90.0f, 60.0f * cos45},
    };
    for (const Leg& l : legs) {
        SCOPED_TRACE(l.what);
        // Courses must match exactly, including the 180 expected for a leg of no length; distances
        // may differ by a few float steps, as 60 * cos 45 = 42.43 is rounded.
        EXPECT_EQ(course_between(l.lat1, l.lon1, l.lat2, l.lon2), l.course);
        EXPECT_FLOAT_EQ(distance_between(l.lat1, l.lon1, l.lat2, l.lon2), l.distance);
    }
}

TEST(PlaneSailing, DiagonalLegsFollowTheArctangent) {
    // 3-4-5 triangles ending on the equator, where the departure is not scaled.
    EXPECT_NEAR(course_between(0.5f, 100.375f, 0.0f, 100.0f), 216.8699f, 1e-4);
    // 30 miles south and 22.5 east: 180 - atan(22.5 / 30) = 143.13. The westward leg above adds
    // the same 36.87 instead.
    EXPECT_NEAR(course_between(0.5f, 100.0f, 0.0f, 100.375f), 143.1301f, 1e-4);
    EXPECT_FLOAT_EQ(distance_between(0.5f, 100.375f, 0.0f, 100.0f), 37.5f);
}

TEST(PlaneSailing, TheSecondLatitudeScalesTheDepartureSoLegsAreNotSymmetric) {
    float there = distance_between(35.0f, 139.0f, 36.0f, 140.0f);
    float back = distance_between(36.0f, 140.0f, 35.0f, 139.0f);
    // Scaled at 36 N the leg is about 77.18 miles; the way back, scaled at 35 N, is about 77.56.
    EXPECT_NEAR(there, std::sqrt(3600 + std::pow(60 * std::cos(36 * M_PI / 180), 2)), 1e-3);
    EXPECT_NEAR(back, std::sqrt(3600 + std::pow(60 * std::cos(35 * M_PI / 180), 2)), 1e-3);
    float out = course_between(35.0f, 139.0f, 36.0f, 140.0f);
    float home = course_between(36.0f, 140.0f, 35.0f, 139.0f);
    EXPECT_NE(home - out, 180.0f);
}

TEST(PlaneSailing, TheZeroMeridianIsNotCrossedTheShortWay) {
    // 359.9 E to 0.1 E is taken as 359.8 degrees to the west.
    EXPECT_EQ(course_between(50.0f, 359.9f, 50.0f, 0.1f), 270.0f);
    EXPECT_NEAR(distance_between(50.0f, 359.9f, 50.0f, 0.1f), 60 * 359.8 * std::cos(50 * M_PI / 180), 0.05);
}

TEST(PlaneSailing, ACourseJustWestOfNorthIsReducedBelow360) {
    // The longitude differs by a single float step, about 0.000015 degrees, which puts the course
    // near 359.9993.
    float c = course_between(35.0f, 139.0f, 36.0f, 138.99999f);
    EXPECT_GT(c, 359.99f);
    EXPECT_LT(c, 360.0f);
}

} // namespace
