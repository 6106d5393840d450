// The recording's fix filter: ten-fix averages, the jump limit and the
// seventeenth rejection.
#include "track/fix_filter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "navmath/course.h"

namespace {

// 0.005 degrees of latitude: 0.3 nautical miles, beyond the first jump limit.
constexpr float JUMP_DLAT = 0.005f;

// A filter that has renewed once at (35, 139) with steps of 0.
FixFilter renewed_at_35_139() {
    FixFilter f;
    for (int i = 0; i < FIX_AVERAGE_COUNT; ++i) filter_fix(f, 35.0f, 139.0f);
    return f;
}

TEST(FixFilter, TheFirstRenewalIsThePlainMeanOfTenFixes) {
    FixFilter f;
    for (int i = 0; i < FIX_AVERAGE_COUNT - 1; ++i)
        EXPECT_EQ(filter_fix(f, 35.0f + i * 0.1f, 139.0f), FixOutcome::averaged) << i;
    // Far apart, but nothing is rejected before the first renewal.
    EXPECT_EQ(filter_fix(f, 35.9f, 139.9f), FixOutcome::renewed);
    EXPECT_NEAR(f.renewed_lat, 35.45f, 1e-5);
    EXPECT_NEAR(f.renewed_lon, 139.09f, 1e-5);
    EXPECT_EQ(f.mean_step, 0.0f);
    EXPECT_EQ(f.jump_limit, 0.2f);
    EXPECT_EQ(f.sample_count, 0);
    EXPECT_EQ(f.sum_lat, 0.0f);
}

TEST(FixFilter, TheJumpLimitFollowsTheMeanStep) {
    FixFilter f = renewed_at_35_139();
    float step = distance_between(35.0f, 139.0f, 35.001f, 139.0f); // about 0.06 miles
    for (int i = 0; i < FIX_AVERAGE_COUNT - 1; ++i) EXPECT_EQ(filter_fix(f, 35.001f, 139.0f), FixOutcome::averaged);
    EXPECT_EQ(filter_fix(f, 35.001f, 139.0f), FixOutcome::renewed);
    EXPECT_NEAR(f.renewed_lat, 35.001f, 1e-5); // a float sum of ten
    EXPECT_NEAR(f.mean_step, step, 1e-6);
    EXPECT_NEAR(f.jump_limit, step + 0.2f, 1e-6);
}

TEST(FixFilter, AFixExactlyAtTheJumpLimitIsAccepted) {
    FixFilter f = renewed_at_35_139();
    float step = distance_between(35.0f, 139.0f, 35.0f + JUMP_DLAT, 139.0f);
    f.jump_limit = step;
    EXPECT_EQ(filter_fix(f, 35.0f + JUMP_DLAT, 139.0f), FixOutcome::averaged);
    f.jump_limit = std::nextafter(step, 0.0f);
    EXPECT_EQ(filter_fix(f, 35.0f + JUMP_DLAT, 139.0f), FixOutcome::rejected);
}

TEST(FixFilter, TheSeventeenthJumpInARowIsTakenAsTheNewPosition) {
    FixFilter f = renewed_at_35_139();
    filter_fix(f, 35.0f, 139.0f); // one fix in the partial average, dropped by the takeover
    for (int i = 1; i <= JUMP_LIMIT_COUNT; ++i) {
        EXPECT_EQ(filter_fix(f, 35.0f + JUMP_DLAT, 139.0f), FixOutcome::rejected) << i;
        EXPECT_EQ(f.jump_count, i);
    }
    float step = distance_between(35.0f, 139.0f, 35.0f + JUMP_DLAT, 139.0f);
    EXPECT_EQ(filter_fix(f, 35.0f + JUMP_DLAT, 139.0f), FixOutcome::renewed);
    EXPECT_EQ(f.renewed_lat, 35.0f + JUMP_DLAT);
    EXPECT_EQ(f.renewed_lon, 139.0f);
    EXPECT_FLOAT_EQ(f.jump_limit, step + 0.2f);
    EXPECT_EQ(f.mean_step, 0.0f);
    EXPECT_EQ(f.jump_count, 0);
    EXPECT_EQ(f.sample_count, 0);
    EXPECT_EQ(f.sum_lat, 0.0f);
}

TEST(FixFilter, AnAcceptedFixStartsTheCountOfJumpsAgain) {
    FixFilter f = renewed_at_35_139();
    for (int i = 0; i < JUMP_LIMIT_COUNT; ++i) filter_fix(f, 35.0f + JUMP_DLAT, 139.0f);
    EXPECT_EQ(filter_fix(f, 35.0f, 139.0f), FixOutcome::averaged);
    for (int i = 0; i < JUMP_LIMIT_COUNT; ++i)
        EXPECT_EQ(filter_fix(f, 35.0f + JUMP_DLAT, 139.0f), FixOutcome::rejected) << i;
}

TEST(FixFilter, ATimeOutDropsOnlyThePartialAverage) {
    FixFilter f = renewed_at_35_139();
    f.jump_limit = 0.5f;
    for (int i = 0; i < 5; ++i) filter_fix(f, 35.001f, 139.0f);
    drop_partial_average(f);
    EXPECT_EQ(f.sample_count, 0);
    EXPECT_EQ(f.sum_lat, 0.0f);
    EXPECT_EQ(f.sum_lon, 0.0f);
    EXPECT_EQ(f.sum_step, 0.0f);
    EXPECT_EQ(f.renewed_lat, 35.0f);
    EXPECT_EQ(f.jump_limit, 0.5f);
    // Ten more fixes are needed for the next renewal.
    for (int i = 0; i < FIX_AVERAGE_COUNT - 1; ++i) EXPECT_EQ(filter_fix(f, 35.001f, 139.0f), FixOutcome::averaged);
    EXPECT_EQ(filter_fix(f, 35.001f, 139.0f), FixOutcome::renewed);
}

} // namespace
