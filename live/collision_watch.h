#pragma once
// The approach of every target to the own ship. A target whose CPA and TCPA are
// within the limits is shown as close; it is dangerous (its alarm, see
// live_alarms.h) when, besides, the own ship makes way and the target is neither
// moored nor at anchor nor an aid.
#include <cstdint>
#include <vector>

#include "ais/closest_approach.h"
#include "ais/target_table.h"
#include "live/own_ship.h"

namespace ais {

// One measurement of a target, which the chart, the list and the warning all
// show: where it is by dead reckoning from its last report, and its approach to
// the own ship reckoned to the same moment from the latest fix.
struct TargetApproach {
    const AisTarget* target = nullptr;
    float lat = 0, lon = 0; // reckoned
    int64_t age_ms = 0;     // of the reported position
    bool lost = false;      // three reports missed (target_is_lost)
    bool known = false;     // there is an own fix to measure from
    Approach approach;
    float bearing = 0;     // degrees true from the own ship
    bool close = false;     // CPA and TCPA within the limits: shown in red
    bool dangerous = false; // close, and the rules let it sound the alarm
};

// Every target with a position at now_ms, nearest first (by MMSI without an own fix).
void measure_approaches(const AisTargetTable& table, const OwnShip& own, const CollisionLimits& limits,
                        int64_t now_ms, std::vector<TargetApproach>& out);

} // namespace ais
