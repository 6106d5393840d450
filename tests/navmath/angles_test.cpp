/*
 * Checks truncation toward zero, the reduction of an angle to one turn, and the unpacking of
 * numbers that hold degrees before the point and minutes after it. Tables of worked values come
 * first; a sweep over float bit patterns then compares the unpacking with a wider calculation.
 */
#include "navmath/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

struct Case {
    float in;
    float out;
};

// EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign of a zero is left to the next test. 1e10 lies
// beyond a 32-bit integer.
TEST(TruncFloat, RoundsTowardZero) {
    const Case cases[] = {{-2.7f, -2.0f}, {2.7f, 2.0f}, {-0.5f, -0.0f}, {139.999f, 139.0f}, {1e10f, 1e10f}};
    for (Case c : cases) EXPECT_EQ(trunc_float(c.in), c.out) << c.in;
}

TEST(TruncFloat, NegativeZeroBecomesPlainZero) {
    EXPECT_FALSE(std::signbit(trunc_float(-0.0f)));
}

TEST(Normalize360, ReducesToOneTurn) {
    const Case cases[] = {
        {-90.0f, 270.0f}, {360.0f, 0.0f}, {725.0f, 5.0f}, {0.0f, 0.0f},
        {-360.0f, 0.0f},  {-725.0f, 355.0f}, {359.5f, 359.5f}, {-0.5f, 359.5f},
    };
    for (Case c : cases) EXPECT_EQ(normalize_360(c.in), c.out) << c.in;
}

// Callers can't count on a result strictly below 360.
TEST(Normalize360, TinyNegativeAngleRoundsUpToFullTurn) {
    // 360 - 0.000001 is not a float apart from 360: a course shown as "360".
    EXPECT_EQ(normalize_360(-0.000001f), 360.0f);
}

// 35.334 is 35 degrees 33.4 minutes: 0.334 / 6 * 10 = 0.55667.
TEST(DmmToDegrees, UnpacksMinutes) {
    const Case cases[] = {
        {139.1f, 139.16667f}, {35.334f, 35.55667f}, {-35.3f, -35.5f},
        {34.75f, 35.25f},     {0.3f, 0.5f},         {35.6f, 36.0f},
    };
    for (Case c : cases) EXPECT_FLOAT_EQ(dmm_to_degrees(c.in), c.out) << c.in;
}

TEST(DmmToDegrees, ExactWhereTheMinutesAre) {
    EXPECT_EQ(dmm_to_degrees(-35.3f), -35.5f);
    EXPECT_EQ(dmm_to_degrees(34.75f), 35.25f);  // 75 minutes are taken as they come
    EXPECT_EQ(dmm_to_degrees(12.0f), 12.0f);
}

}  // namespace

// dmm_to_degrees computes in double; it must give what the 80-bit definition
// gives. Every 97th float bit pattern (all signs, magnitudes, denormals, infinities).
TEST(DmmToDegrees, DoubleArithmeticAgreesWithTheExtendedDefinition) {
    auto extended = [](float p) {
        long double x = p;
        long double t = trunc_float(p);
        return float((x - t) / 6.0L * 10.0L + t);
    };
    uint64_t differing = 0;
    // A 32-bit counter would wrap and never reach this bound.
    for (uint64_t bits = 0; bits < (uint64_t(1) << 32); bits += 97) {
        uint32_t u = uint32_t(bits);
        float f;
        std::memcpy(&f, &u, sizeof f);
        if (std::isnan(f)) continue;
        float want = extended(f), got = dmm_to_degrees(f);
        // Comparing bytes makes a zero of the wrong sign count as differing.
        differing += std::memcmp(&want, &got, sizeof f) != 0;
    }
    EXPECT_EQ(differing, 0u);
}
