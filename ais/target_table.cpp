/*
 * Keeps one entry per MMSI, merging position reports and static data that arrive in separate
 * messages. Two clocks run for each target: last_heard_ms moves with any message entered and
 * decides removal and replacement, while reported_ms moves only with a usable position and decides
 * whether the target is lost.
 */
#include "ais/target_table.h"

#include <algorithm>
#include <cstring>

namespace {

// Type 24 falls to class B here although class A may send it too; this holds only until a position
// report sets the class.
AisClass class_of_type(int type) {
    if (type <= 5) return AisClass::a;
    if (type == 21) return AisClass::aid;
    return AisClass::b;
}

AisTarget& entry_for(AisTargetTable& table, const AisMessage& m) {
    for (AisTarget& t : table.targets)
        if (t.mmsi == m.mmsi) return t;
    AisTarget fresh;
    fresh.mmsi = m.mmsi;
    fresh.ais_class = class_of_type(m.type);
    if (table.targets.size() < MAX_AIS_TARGETS) {
        // Reserving the full size at the start keeps emplace_back from moving the entries later.
        if (table.targets.empty()) table.targets.reserve(MAX_AIS_TARGETS);
        return table.targets.emplace_back(fresh);
    }
    // A full table gives up the target unheard for longest, overwriting it in place.
    auto oldest = std::min_element(table.targets.begin(), table.targets.end(),
                                   [](const AisTarget& x, const AisTarget& y) { return x.last_heard_ms < y.last_heard_ms; });
    return *oldest = fresh;
}

void enter_position_report(AisTarget& t, const AisMessage& m, int64_t now_ms) {
    // A position report tells what kind of station sends it; static data may come
    // from either class.
    t.ais_class = class_of_type(m.type);
    // An unavailable or out of range position leaves the last good one and its reported_ms
    // untouched, so the target goes on ageing.
    if (m.lat != AIS_LAT_UNAVAILABLE && m.lon != AIS_LON_UNAVAILABLE && m.lat >= -90 * 600000 &&
        m.lat <= 90 * 600000 && m.lon >= -180 * 600000 && m.lon <= 180 * 600000) {
        t.has_position = true;
        t.lat = float(m.lat / 600000.0L);
        long double lon = m.lon / 600000.0L;
        // West becomes 180 to 360: -45300000 units are -75.5 degrees, stored as 284.5.
        t.lon = float(lon < 0 ? lon + 360 : lon);
        t.reported_ms = now_ms;
    }
    if (m.type == 21) return; // aids send no motion
    t.has_speed = m.speed != AIS_SPEED_UNAVAILABLE;
    // Stored even when unavailable (1023 gives 102.3), so has_speed must be checked before use.
    t.speed = float(m.speed / 10.0L);
    t.has_course = m.course < AIS_COURSE_UNAVAILABLE;
    t.course = float(m.course / 10.0L);
    t.has_heading = m.heading < 360;
    t.heading = m.heading;
    t.status = m.status;
}

// Copies only what the message carries, so a type 24 part B does not wipe the name that part A
// brought.
void enter_static_data(AisTarget& t, const AisMessage& m) {
    if (m.has_name) std::memcpy(t.name, m.name, sizeof t.name);
    if (m.has_callsign) std::memcpy(t.callsign, m.callsign, sizeof t.callsign);
    if (m.has_shiptype) t.shiptype = m.shiptype;
    if (m.has_dimensions) {
        t.to_bow = m.to_bow;
        t.to_stern = m.to_stern;
        t.to_port = m.to_port;
        t.to_starboard = m.to_starboard;
    }
}

} // namespace

void update_targets(AisTargetTable& table, const AisMessage& message, int64_t now_ms) {
    if (message.own_ship) return;
    AisTarget& t = entry_for(table, message);
    if (message.has_position_report) enter_position_report(t, message, now_ms);
    enter_static_data(t, message);
    t.last_heard_ms = now_ms;
}

void remove_silent_targets(AisTargetTable& table, int64_t now_ms) {
    std::erase_if(table.targets, [now_ms](const AisTarget& t) {
        // Aids to navigation share the class B limit.
        int64_t limit = t.ais_class == AisClass::a ? CLASS_A_SILENCE_MS : CLASS_B_SILENCE_MS;
        return now_ms - t.last_heard_ms > limit;
    });
}

const AisTarget* find_target(const AisTargetTable& table, uint32_t mmsi) {
    for (const AisTarget& t : table.targets)
        if (t.mmsi == mmsi) return &t;
    return nullptr;
}

int64_t report_interval_ms(const AisTarget& t) {
    // False when the speed is unknown, so a class B target without one is given the slow interval.
    auto faster_than = [&t](float knots) { return t.has_speed && t.speed > knots; };
    switch (t.ais_class) {
    case AisClass::a: {
        bool lying = t.status == AIS_STATUS_AT_ANCHOR || t.status == AIS_STATUS_MOORED;
        // A status left at moored or anchored is overruled once the vessel makes more than 3
        // knots.
        return lying && !faster_than(3) ? SLOW_REPORT_MS : CLASS_A_UNDER_WAY_REPORT_MS;
    }
    case AisClass::b: return faster_than(2) ? CLASS_B_UNDER_WAY_REPORT_MS : SLOW_REPORT_MS;
    case AisClass::aid: return SLOW_REPORT_MS;
    }
    return SLOW_REPORT_MS;
}

bool target_is_lost(const AisTarget& t, int64_t now_ms) {
    // Static data alone does not keep a target from being lost, as it leaves reported_ms as it
    // was.
    return now_ms - t.reported_ms > MISSED_REPORTS_OF_A_LOST_TARGET * report_interval_ms(t);
}
