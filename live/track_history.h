#pragma once
// The renewed positions of one recording, kept to plot its track again on a
// chart drawn anew: at most a week of them at one a second (some 4.8 MB), past
// which the oldest go first.
#include <cstddef>
#include <vector>

#include "chartview/chart_view.h"
#include "track/ship_marker.h"

namespace live {

constexpr size_t TRACK_HISTORY_LIMIT = size_t(7) * 24 * 3600;

class TrackHistory {
public:
    void add(float lat, float lon);
    // The track plotted on the chart as the recording plotted it there, with the
    // ship marker's drawing: the start rings at the first position (unless it has
    // gone), a line to each next one; the marker is left at the last.
    void plot(const chartview::ChartView& chart, track::ShipMarker& marker, int colour) const;
    size_t size() const { return points_.size(); }
    // What the positions take in memory.
    size_t bytes() const { return points_.capacity() * sizeof(Point); }

private:
    struct Point {
        float lat, lon;
    };
    std::vector<Point> points_; // a ring once full: oldest_ is the first
    size_t oldest_ = 0;
    bool start_gone_ = false;
};

} // namespace live
