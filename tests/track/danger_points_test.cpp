// Danger circles: inside strictly, scaled with the chart's centre latitude; the
// header line and the bell.
#include "track/danger_points.h"

#include <gtest/gtest.h>

#include "chartview/chart_view.h"
#include "platform/beeper.h"
#include "platform/console.h"
#include "platform/reset_for_test.h"
#include "track_test_support.h"

namespace {

using track_test::screen_row;

// Checks the danger circle tests for a point and for a leg, then the warning that
// check_danger_points gives on the screen and by the bell. Radii are in degrees, and a longitude
// difference is scaled by the cosine of the chart's centre latitude before it is compared. The two
// titles below are equally wide when a full-width character counts as two columns, so either one
// covers the other on row 1.
const std::string RECORDING_TITLE = std::string(21, ' ') + "***                    ［航跡記録］                    ***";
const std::string WARNING_TITLE = std::string(21, ' ') + "*** ＤＡＮＧＥＲ　ＷＡＲＮＩＮＧ！　ＷＡＲＮＩＮＧ！   ***";

class DangerPoints : public ::testing::Test {
protected:
    // The reset comes first, so that the screen and the beep count do not carry over from an
    // earlier test. The chart and the table are new in each test, as gtest builds a fixture object
    // per test.
    void SetUp() override {
        platform::reset_for_test();
        chart.lat_center = 35.0f;
        dangers.count = 2;
        const float lat[] = {30.0f, 35.0f}, lon[] = {130.0f, 139.0f}, radius[] = {0.1f, 0.5f};
        for (int i = 0; i < 2; ++i) {
            // The table keeps parallel arrays: index i describes one circle, and count says how
            // many entries are in use.
            dangers.lat[i] = lat[i];
            dangers.lon[i] = lon[i];
            dangers.radius[i] = radius[i];
        }
    }
    chartview::ChartView chart;
    chartfiles::DangerTable dangers;
};

// The edge rows use 35.5 and 139.5, which floats hold exactly, so a distance equal to the radius
// really is compared with it. At 60 N the cosine is 0.5, so 0.9 degrees east counts 0.45 and falls
// inside 0.5.
TEST_F(DangerPoints, InsideIsStrictAndLongitudeIsScaledWithTheChartCentre) {
    struct Case {
        const char* what;
        float chart_lat, lat, lon;
        bool inside;
    } cases[] = {
        {"at the centre", 0.0f, 35.0f, 139.0f, true},
        {"just inside to the north", 0.0f, 35.49f, 139.0f, true},
        {"on the edge to the north", 0.0f, 35.5f, 139.0f, false},
        {"on the edge to the east", 0.0f, 35.0f, 139.5f, false},
        {"0.9 degrees east on a chart at 0 N", 0.0f, 35.0f, 139.9f, false},
        {"0.9 degrees east on a chart at 60 N counts 0.45", 60.0f, 35.0f, 139.9f, true},
        {"far away", 0.0f, 30.0f, 130.0f, false},
    };
    for (const Case& c : cases) {
        chart.lat_center = c.chart_lat;
        EXPECT_EQ(inside_danger_circle(chart, 35.0f, 139.0f, 0.5f, c.lat, c.lon), c.inside) << c.what;
    }
}

TEST_F(DangerPoints, ALegPassesWhereItsNearestPointIsStrictlyInside) {
    // The circle of radius 0.5 at 35 N 139 E; on a chart at 60 N a degree of
    // longitude counts a half.
    struct Case {
        // Both ends of the slanting legs lie outside the circle, so a test of the ends alone would
        // miss the first of them. The leg ending at 35.51 N points at the centre but stops 0.51
        // away: the segment counts, not the line it lies on.
        const char* what;
        float chart_lat;
        Position from, to;
        bool passes;
    } cases[] = {
        {"through the centre", 0.0f, {34.0f, 139.0f}, {36.0f, 139.0f}, true},
        {"0.49 east of the centre, north to south", 0.0f, {36.0f, 139.49f}, {34.0f, 139.49f}, true},
        {"0.5 east of the centre, along the edge", 0.0f, {36.0f, 139.5f}, {34.0f, 139.5f}, false},
        {"0.9 east on a chart at 60 N counts 0.45", 60.0f, {36.0f, 139.9f}, {34.0f, 139.9f}, true},
        {"slanting past, nearest 0.7 / sqrt 2 = 0.495 away", 0.0f, {35.0f, 139.7f}, {35.7f, 139.0f}, true},
        {"slanting past, nearest 0.75 / sqrt 2 = 0.530 away", 0.0f, {35.0f, 139.75f}, {35.75f, 139.0f}, false},
        {"ending short of it, in its line", 0.0f, {37.0f, 139.0f}, {35.51f, 139.0f}, false},
        {"ending just inside", 0.0f, {37.0f, 139.0f}, {35.49f, 139.0f}, true},
        {"starting at the centre", 0.0f, {35.0f, 139.0f}, {30.0f, 130.0f}, true},
        {"of no length, inside", 0.0f, {35.2f, 139.2f}, {35.2f, 139.2f}, true},
        {"of no length, outside", 0.0f, {35.4f, 139.4f}, {35.4f, 139.4f}, false},
    };
    for (const Case& c : cases) {
        chart.lat_center = c.chart_lat;
        EXPECT_EQ(leg_passes_danger_circle(chart, 35.0f, 139.0f, 0.5f, c.from, c.to), c.passes) << c.what;
        // The same leg run backwards must give the same answer, whichever end the nearest point is
        // measured from.
        EXPECT_EQ(leg_passes_danger_circle(chart, 35.0f, 139.0f, 0.5f, c.to, c.from), c.passes) << c.what << ", back";
    }
}

TEST_F(DangerPoints, TheWarningTitleAndTheBellWhileInsideAnyCircle) {
    // The bell is checked as a difference from this count: one more beep for the call inside the
    // circle, none for the call outside.
    int beeps = platform::beep_count();
    // The position is 0.1 north and 0.1 * cos 35 = 0.08 east of the second circle's centre, about
    // 0.13 away against a radius of 0.5.
    EXPECT_EQ(check_danger_points(chart, dangers, 35.1f, 139.1f), 1);
    EXPECT_EQ(screen_row(1), WARNING_TITLE);
    EXPECT_EQ(platform::beep_count(), beeps + 1);
    EXPECT_EQ(check_danger_points(chart, dangers, 36.0f, 139.0f), 0);
    EXPECT_EQ(screen_row(1), RECORDING_TITLE);
    EXPECT_EQ(platform::beep_count(), beeps + 1);
}

TEST_F(DangerPoints, WithoutCirclesTheNormalTitleIsPrinted) {
    // The arrays still hold both circles, and the position is the centre of the second, so the
    // count alone must keep the warning away.
    dangers.count = 0;
    EXPECT_EQ(check_danger_points(chart, dangers, 35.0f, 139.0f), 0);
    EXPECT_EQ(screen_row(1), RECORDING_TITLE);
}

} // namespace
