/*
 * Brings the alarm list into step with the latest measurement and the anchor watch: what holds now
 * is raised or renewed, the rest cleared.
 */
#include "live/live_alarms.h"

#include <algorithm>

#include "live/alarm_lines.h"

namespace ais {

void report_collision_alarms(alarms::AlarmList& list, const std::vector<TargetApproach>& approaches, int64_t now_ms) {
    // Reads the MMSI through a.target, so the target table must not have changed since the
    // approaches were measured.
    for (const TargetApproach& a : approaches)
        if (a.dangerous)
            alarms::raise_alarm(list, alarms::AlarmKind::collision, a.target->mmsi, collision_warning_text(a), now_ms,
                                a.approach.tcpa_min);
    // Also clears alarms of targets that are no longer among the approaches at all.
    alarms::clear_alarms_if(list, alarms::AlarmKind::collision, [&](uint32_t mmsi) {
        return std::none_of(approaches.begin(), approaches.end(),
                            [mmsi](const TargetApproach& a) { return a.dangerous && a.target->mmsi == mmsi; });
    });
}

void report_anchor_alarm(alarms::AlarmList& list, const AnchorWatch& watch, int64_t now_ms) {
    // Any state but alarm clears it, a weighed anchor included.
    if (watch.state == AnchorState::alarm)
        alarms::raise_alarm(list, alarms::AlarmKind::anchor, 0, anchor_warning_text(watch, watch.distance_m), now_ms);
    else
        alarms::clear_alarm(list, alarms::AlarmKind::anchor, 0);
}

} // namespace ais
