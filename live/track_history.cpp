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
    for (size_t i = 0; i < n; ++i) {
        const Point& p = points_[(oldest_ + i) % n];
        if (i == 0 && start_gone_) {
            // The line starts where the oldest kept position stands.
            marker.last_x = lon_to_x(chart, p.lon);
            marker.last_y = lat_to_y(chart, p.lat);
            continue;
        }
        draw_ship_marker(chart, marker, i == 0 ? 0 : 1, colour, p.lat, p.lon);
    }
}

} // namespace live
