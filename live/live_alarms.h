#pragma once
// The live navigation's watches as alarms of the one list: each dangerous target
// (until it is no longer dangerous), and the anchor while it drags.
#include <cstdint>
#include <vector>

#include "ais/anchor_watch.h"
#include "alarms/alarm_list.h"
#include "live/collision_watch.h"

namespace ais {

// Raises an alarm for each target that has turned dangerous, renews the figures
// of those that still are and clears the others, so that a new approach warns again.
void report_collision_alarms(alarms::AlarmList& list, const std::vector<TargetApproach>& approaches, int64_t now_ms);

// The anchor's alarm stands from the end of the grace period outside until a
// position inside, or the anchor is weighed; its text gives the distance.
void report_anchor_alarm(alarms::AlarmList& list, const AnchorWatch& watch, int64_t now_ms);

} // namespace ais
