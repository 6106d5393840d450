// The recording's renewed positions kept for plotting the track again: the
// same pixels as the ship marker's drawing, and never more than a week of them.
#include "live/track_history.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "in_process_run.h"
#include "platform/framebuffer.h"
#include "platform/reset_for_test.h"
#include "tests/support/chart_views.h"

namespace {

constexpr int COLOUR = 15;
const chartview::ChartView CHART = test_support::view_around(139.45f, 35.168f, 1);

TEST(TrackHistory, PlotsTheTrackAsTheShipMarkerDrewItAndEndsTheMarkerAtTheLast) {
    const float positions[][2] = {{35.28f, 139.75f}, {35.285f, 139.752f}, {35.29f, 139.76f}};
    platform::reset_for_test();
    track::ShipMarker drawn;
    for (int i = 0; i < 3; ++i) draw_ship_marker(CHART, drawn, i > 0, COLOUR, positions[i][0], positions[i][1]);
    const in_process::Pixels as_drawn = in_process::pixels_of_colour(COLOUR);
    platform::reset_for_test();
    live::TrackHistory history;
    for (const auto& p : positions) history.add(p[0], p[1]);
    track::ShipMarker plotted{-5, -5};
    history.plot(CHART, plotted, COLOUR);
    EXPECT_EQ(in_process::pixels_of_colour(COLOUR), as_drawn);
    EXPECT_GT(as_drawn.size(), 20u);
    EXPECT_EQ(plotted.last_x, drawn.last_x);
    EXPECT_EQ(plotted.last_y, drawn.last_y);
}

TEST(TrackHistory, AWeekAtOneASecondIsKeptAndThenTheOldestGoWithTheStartRings) {
    platform::reset_for_test();
    live::TrackHistory history;
    history.add(35.27f, 139.74f); // the start, then a line away to the north-east ...
    history.add(35.29f, 139.76f);
    for (size_t i = 2; i < live::TRACK_HISTORY_LIMIT + 2; ++i) history.add(35.28f, 139.75f); // ... and a week here
    EXPECT_EQ(history.size(), live::TRACK_HISTORY_LIMIT);
    EXPECT_EQ(history.bytes(), live::TRACK_HISTORY_LIMIT * 8) << "no more than the week's positions take";
    EXPECT_GE(live::TRACK_HISTORY_LIMIT, size_t(7 * 86400));
    track::ShipMarker marker;
    history.plot(CHART, marker, COLOUR);
    // Neither the rings nor the line of the two first positions: the one pixel where it lay.
    EXPECT_EQ(in_process::pixels_of_colour(COLOUR),
              (in_process::Pixels{{lon_to_x(CHART, 139.75f), lat_to_y(CHART, 35.28f)}}));
}

TEST(TrackHistory, AWrappedWeekIsPlottedOldestFirstAsTheMarkerDrewIt) {
    // Rounds of a widening spiral over the chart, 1000 positions a round, so
    // that the kept week runs on past the ring's end and most positions fall on
    // the pixel of the one before.
    const size_t total = live::TRACK_HISTORY_LIMIT + 123457;
    auto position = [](size_t i) {
        const double angle = double(i % 1000) * 2 * M_PI / 1000, radius = 0.002 + 0.01 * double(i) / 1e6;
        return std::pair{float(CHART.lat_center + radius * std::sin(angle)),
                         float(CHART.lon_center + radius * std::cos(angle) / 0.8)};
    };
    platform::reset_for_test();
    live::TrackHistory history;
    for (size_t i = 0; i < total; ++i) history.add(position(i).first, position(i).second);
    track::ShipMarker plotted;
    history.plot(CHART, plotted, COLOUR);
    const in_process::Pixels as_plotted = in_process::pixels_of_colour(COLOUR);

    platform::reset_for_test();
    const size_t oldest = total - live::TRACK_HISTORY_LIMIT;
    track::ShipMarker drawn{lon_to_x(CHART, position(oldest).second), lat_to_y(CHART, position(oldest).first)};
    for (size_t i = oldest + 1; i < total; ++i)
        draw_ship_marker(CHART, drawn, 1, COLOUR, position(i).first, position(i).second);
    EXPECT_EQ(as_plotted, in_process::pixels_of_colour(COLOUR));
    EXPECT_GT(as_plotted.size(), 1000u);
    EXPECT_EQ(plotted.last_x, drawn.last_x);
    EXPECT_EQ(plotted.last_y, drawn.last_y);
}

} // namespace
