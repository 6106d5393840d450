#include "ais/anchor_watch.h"

#include <cmath>

#include "navmath/course.h"

void drop_anchor(AnchorWatch& watch, float lat, float lon, float radius_m, int64_t grace_ms) {
    watch = AnchorWatch{};
    watch.state = AnchorState::inside;
    watch.lat = lat;
    watch.lon = lon;
    watch.radius_m = radius_m;
    watch.grace_ms = grace_ms;
}

void weigh_anchor(AnchorWatch& watch) { watch.state = AnchorState::off; }

float distance_from_anchor_m(const AnchorWatch& watch, float lat, float lon) {
    long double dlon = (long double)lon - watch.lon;
    if (dlon > 180) dlon -= 360;
    if (dlon < -180) dlon += 360;
    long double east = dlon * 60 * METRES_PER_NAUTICAL_MILE * (long double)cos_latitude(watch.lat);
    long double north = ((long double)lat - watch.lat) * 60 * METRES_PER_NAUTICAL_MILE;
    return float(std::sqrt(double(east * east + north * north)));
}

AnchorState update_anchor_watch(AnchorWatch& watch, float lat, float lon, int64_t now_ms) {
    if (watch.state == AnchorState::off) return watch.state;
    watch.distance_m = distance_from_anchor_m(watch, lat, lon);
    if (watch.distance_m <= watch.radius_m) {
        watch.state = AnchorState::inside;
        return watch.state;
    }
    if (watch.state == AnchorState::inside) {
        watch.state = AnchorState::outside;
        watch.outside_since_ms = now_ms;
    } else if (watch.state == AnchorState::outside && now_ms - watch.outside_since_ms > watch.grace_ms) {
        watch.state = AnchorState::alarm;
    }
    return watch.state;
}
