/*
 * Reckons the own ship and the targets to one moment, tests each approach against the limits and
 * sorts the results. The entries point into the table, so they must be used before its targets
 * change.
 */
#include "live/collision_watch.h"

#include <algorithm>

#include "navmath/course.h"

namespace ais {
void measure_approaches(const AisTargetTable& table, const OwnShip& own, const CollisionLimits& limits,
                        int64_t now_ms, std::vector<TargetApproach>& out) {
    out.clear();
    Motion own_m = own_motion(own, now_ms);
    OwnShipFrame frame = own_ship_frame(own_m);
    for (const AisTarget& t : table.targets) {
        std::optional<Motion> m = motion_of_target(t, now_ms);
        if (!m) continue;
        TargetApproach a;
        a.target = &t;
        a.lat = m->lat;
        a.lon = m->lon;
        a.age_ms = now_ms - t.reported_ms;
        a.lost = target_is_lost(t, now_ms);
        // Without an own fix the approach keeps its defaults, so the ranges tie and the sort goes
        // by MMSI.
        a.known = own.has_fix;
        if (a.known) {
            a.approach = closest_approach(frame, *m);
            a.bearing = course_between(own_m.lat, own_m.lon, m->lat, m->lon);
            bool vessel = t.ais_class != AisClass::aid;
            // The rule without its exceptions: making way, and no status that excuses it.
            a.close = vessel && is_dangerous(a.approach, limits.own_speed_kt, AIS_STATUS_NONE, limits);
            // Built on a.close, so an alarm never sounds for a target that is not shown as close.
            a.dangerous = a.close && is_dangerous(a.approach, own_m.speed, t.status, limits);
        }
        out.push_back(a);
    }
    // MMSI breaks ties, which keeps equal ranges in a steady order between measurements.
    std::sort(out.begin(), out.end(), [](const TargetApproach& x, const TargetApproach& y) {
        if (x.approach.range_nm != y.approach.range_nm) return x.approach.range_nm < y.approach.range_nm;
        return x.target->mmsi < y.target->mmsi;
    });
}

} // namespace ais
