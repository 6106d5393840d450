#include "live/track_history.h"

#include <algorithm>
#include <span>

#include "chartview/pixel_mapping.h"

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
    const chartview::PixelMapping map(chart);
    // Oldest first: the ring's part from oldest_ on, then the part before it.
    const std::span<const Point> older(points_.begin() + ptrdiff_t(oldest_), points_.end());
    const std::span<const Point> newer(points_.begin(), points_.begin() + ptrdiff_t(oldest_));
    bool first = true;
    bool line_ended_there = false; // the last line's end, at the marker's pixel, is drawn
    for (std::span<const Point> part : {older, newer}) {
        for (const Point& p : part) {
            const int x = map.x(p.lon), y = map.y(p.lat);
            if (first && start_gone_) {
                // The line starts where the oldest kept position stands.
                marker.last_x = x;
                marker.last_y = y;
                first = false;
                continue;
            }
            // A line of no length would draw only that end again: a week of positions
            // is mostly such lines on any chart but the largest scales.
            if (line_ended_there && x == marker.last_x && y == marker.last_y) continue;
            draw_ship_marker(chart, marker, first ? 0 : 1, colour, p.lat, p.lon);
            line_ended_there = !first;
            first = false;
        }
    }
}

} // namespace live
