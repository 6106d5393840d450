#include "live/collision_watch.h"

#include <algorithm>

#include "navmath/course.h"

namespace ais {
namespace {

bool holds(const std::vector<uint32_t>& list, uint32_t mmsi) {
    return std::find(list.begin(), list.end(), mmsi) != list.end();
}

} // namespace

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
        a.known = own.has_fix;
        if (a.known) {
            a.approach = closest_approach(frame, *m);
            a.bearing = course_between(own_m.lat, own_m.lon, m->lat, m->lon);
            bool vessel = t.ais_class != AisClass::aid;
            // The rule without its exceptions: making way, and no status that excuses it.
            a.close = vessel && is_dangerous(a.approach, limits.own_speed_kt, AIS_STATUS_NONE, limits);
            a.dangerous = a.close && is_dangerous(a.approach, own_m.speed, t.status, limits);
        }
        out.push_back(a);
    }
    std::sort(out.begin(), out.end(), [](const TargetApproach& x, const TargetApproach& y) {
        if (x.approach.range_nm != y.approach.range_nm) return x.approach.range_nm < y.approach.range_nm;
        return x.target->mmsi < y.target->mmsi;
    });
}

bool update_collision_alarm(CollisionAlarm& alarm, const std::vector<TargetApproach>& approaches) {
    auto dangerous = [&](uint32_t mmsi) {
        return std::any_of(approaches.begin(), approaches.end(),
                           [mmsi](const TargetApproach& a) { return a.dangerous && a.target->mmsi == mmsi; });
    };
    std::erase_if(alarm.rung, [&](uint32_t mmsi) { return !dangerous(mmsi); });
    std::erase_if(alarm.acknowledged, [&](uint32_t mmsi) { return !dangerous(mmsi); });
    bool ring = false;
    for (const TargetApproach& a : approaches) {
        if (!a.dangerous || holds(alarm.rung, a.target->mmsi)) continue;
        alarm.rung.push_back(a.target->mmsi);
        ring = true;
    }
    return ring;
}

const TargetApproach* collision_warning(const CollisionAlarm& alarm, const std::vector<TargetApproach>& approaches) {
    const TargetApproach* first = nullptr;
    for (const TargetApproach& a : approaches) {
        if (!a.dangerous || holds(alarm.acknowledged, a.target->mmsi)) continue;
        if (!first || a.approach.tcpa_min < first->approach.tcpa_min) first = &a;
    }
    return first;
}

void acknowledge_collision_alarm(CollisionAlarm& alarm) {
    for (uint32_t mmsi : alarm.rung)
        if (!holds(alarm.acknowledged, mmsi)) alarm.acknowledged.push_back(mmsi);
}

} // namespace ais
