/*
 * Runs the anchor watch as a small state machine: drop_anchor arms it, updates move it between
 * inside, outside and alarm, and weigh_anchor turns it off. Distance and bearing come from the
 * same flat offset in metres from the anchor.
 */
#include "ais/anchor_watch.h"

#include <cmath>

#include "navmath/angles.h"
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

namespace {

struct Offset {
    long double east, north; // metres from the anchor
};

Offset offset_from_anchor(const AnchorWatch& watch, float lat, float lon) {
    long double dlon = (long double)lon - watch.lon;
    // The short way round the 0/360 line: an anchor at 359.5 and a position at 0.5 differ by -359,
    // which becomes 1.
    if (dlon > 180) dlon -= 360;
    if (dlon < -180) dlon += 360;
    return {dlon * 60 * METRES_PER_NAUTICAL_MILE * (long double)cos_latitude(watch.lat),
            ((long double)lat - watch.lat) * 60 * METRES_PER_NAUTICAL_MILE};
}

} // namespace

float distance_from_anchor_m(const AnchorWatch& watch, float lat, float lon) {
    Offset o = offset_from_anchor(watch, lat, lon);
    return float(std::sqrt(double(o.east * o.east + o.north * o.north)));
}

float bearing_to_anchor(const AnchorWatch& watch, float lat, float lon) {
    Offset o = offset_from_anchor(watch, lat, lon);
    // Negated zeros would make atan2 answer half a turn, so the anchor itself is handled first.
    if (o.east == 0 && o.north == 0) return 0;
    // A hair west of north normalises to 360.
    float bearing = normalize_360(float(std::atan2(double(-o.east), double(-o.north)) * RAD_TO_DEG));
    return bearing < 360 ? bearing : 0;
}

AnchorState update_anchor_watch(AnchorWatch& watch, float lat, float lon, int64_t now_ms) {
    if (watch.state == AnchorState::off) return watch.state;
    watch.distance_m = distance_from_anchor_m(watch, lat, lon);
    watch.bearing_deg = bearing_to_anchor(watch, lat, lon);
    if (watch.distance_m <= watch.radius_m) {
        watch.state = AnchorState::inside;
        return watch.state;
    }
    // Only the first fix outside starts the clock; later ones compare against it. A standing alarm
    // matches neither branch and so stays.
    if (watch.state == AnchorState::inside) {
        watch.state = AnchorState::outside;
        watch.outside_since_ms = now_ms;
    } else if (watch.state == AnchorState::outside && now_ms - watch.outside_since_ms > watch.grace_ms) {
        watch.state = AnchorState::alarm;
    }
    return watch.state;
}
