/*
 * Raises a MOB alarm for each target whose MMSI is a distress device's, then clears those whose
 * target has left the table.
 */
#include "live/distress_alarms.h"


#include "live/alarm_lines.h"
#include "navmath/course.h"

namespace live {

const char* distress_device(uint32_t mmsi) {
    // The first three of nine digits: 972123456 / 1000000 = 972.
    switch (mmsi / 1000000) {
    case 970: return "SART";
    case 972: return "MOB";
    case 974: return "EPIRB";
    default: return nullptr;
    }
}

void report_distress_alarms(alarms::AlarmList& list, const AisTargetTable& table, int64_t now_ms) {
    for (const AisTarget& t : table.targets) {
        const char* device = distress_device(t.mmsi);
        if (!device) continue;
        std::optional<Position> at;
        // A device heard without a position raises its alarm all the same.
        if (t.has_position) at = Position{t.lat, t.lon};
        alarms::raise_alarm(list, alarms::AlarmKind::mob, t.mmsi, ais::distress_warning_text(device, t.mmsi, at),
                            now_ms);
    }
    // Subject 0 is passed over, or the own ship's MOB would be cleared here.
    alarms::clear_alarms_if(list, alarms::AlarmKind::mob, [&](uint32_t mmsi) {
        return mmsi != 0 && !find_target(table, mmsi);
    });
}

} // namespace live
