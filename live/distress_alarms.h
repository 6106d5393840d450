#pragma once
// AIS devices that call for help raise the MOB alarm with their position: a
// search and rescue transmitter (SART, MMSI 970xxxxxx), a man overboard device
// (972xxxxxx) and an EPIRB (974xxxxxx). Each stands while it is heard (the
// target table keeps it), its position renewed; the own ship's MOB (subject 0)
// is no business of this.
#include <cstdint>

#include "ais/target_table.h"
#include "alarms/alarm_list.h"

namespace live {

// "SART", "MOB", "EPIRB", or null for an MMSI of no such device.
const char* distress_device(uint32_t mmsi);

void report_distress_alarms(alarms::AlarmList& list, const AisTargetTable& targets, int64_t now_ms);

} // namespace live
