#include "live/track_history.h"

#include <algorithm>

namespace live {

void TrackHistory::add(float lat, float lon) {
    if (points_.size() < TRACK_HISTORY_LIMIT) {
        // Grown by doubling up to the limit, never past it.
        if (points_.size() == points_.capacity())
            points_.reserve(std::min(TRACK_HISTORY_LIMIT, std::max<size_t>(1024, 2 * points_.capacity())));
        points_.push_back({lat, lon});
        return;
    }
    points_[oldest_] = {lat, lon};
    oldest_ = (oldest_ + 1) % points_.size();
    start_gone_ = true;
}

void TrackHistory::plot(const chartview::ChartView& chart, track::ShipMarker& marker, int colour) const {
    const size_t n = points_.size();
    bool line_ended_there = false; // the last line's end, at the marker's pixel, is drawn
    for (size_t i = 0; i < n; ++i) {
        const Point& p = points_[(oldest_ + i) % n];
        const int x = lon_to_x(chart, p.lon), y = lat_to_y(chart, p.lat);
        if (i == 0 && start_gone_) {
            // The line starts where the oldest kept position stands.
            marker.last_x = x;
            marker.last_y = y;
            continue;
        }
        // A line of no length would draw only that end again: a week of positions
        // is mostly such lines on any chart but the largest scales.
        if (line_ended_there && x == marker.last_x && y == marker.last_y) continue;
        draw_ship_marker(chart, marker, i == 0 ? 0 : 1, colour, p.lat, p.lon);
        line_ended_there = i > 0;
    }
}

} // namespace live
