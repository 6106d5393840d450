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

const std::string RECORDING_TITLE = std::string(21, ' ') + "***                    ［航跡記録］                    ***";
const std::string WARNING_TITLE = std::string(21, ' ') + "*** ＤＡＮＧＥＲ　ＷＡＲＮＩＮＧ！　ＷＡＲＮＩＮＧ！   ***";

class DangerPoints : public ::testing::Test {
protected:
    void SetUp() override {
        platform::reset_for_test();
        chart.lat_center = 35.0f;
        dangers.count = 2;
        const float lat[] = {30.0f, 35.0f}, lon[] = {130.0f, 139.0f}, radius[] = {0.1f, 0.5f};
        for (int i = 0; i < 2; ++i) {
            dangers.lat[i] = lat[i];
            dangers.lon[i] = lon[i];
            dangers.radius[i] = radius[i];
        }
    }
    chartview::ChartView chart;
    chartfiles::DangerTable dangers;
};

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

TEST_F(DangerPoints, TheWarningTitleAndTheBellWhileInsideAnyCircle) {
    int beeps = platform::beep_count();
    EXPECT_EQ(check_danger_points(chart, dangers, 35.1f, 139.1f), 1);
    EXPECT_EQ(screen_row(1), WARNING_TITLE);
    EXPECT_EQ(platform::beep_count(), beeps + 1);
    EXPECT_EQ(check_danger_points(chart, dangers, 36.0f, 139.0f), 0);
    EXPECT_EQ(screen_row(1), RECORDING_TITLE);
    EXPECT_EQ(platform::beep_count(), beeps + 1);
}

TEST_F(DangerPoints, WithoutCirclesTheNormalTitleIsPrinted) {
    dangers.count = 0;
    EXPECT_EQ(check_danger_points(chart, dangers, 35.0f, 139.0f), 0);
    EXPECT_EQ(screen_row(1), RECORDING_TITLE);
}

} // namespace
