#pragma once
// The alarms on the program's own screen, read from the list: the top line (row 1
// from column 22, over the recording screen's title, which shows again when it
// goes) names the first alarm its kind lets it show, and the bell sounds each as
// its kind asks. Runs at each pass of the screen's wait.
#include <cstdint>

#include "alarms/alarm_list.h"

namespace alarms {

struct AlarmAnnouncer {
    uint64_t shown_revision = 0; // of the list when the top line was drawn
    bool drawn = false;          // the top line has been drawn since the start
    int64_t last_repeat_ms = 0;  // when the bell last rang for an every-second alarm
};

// The alarm the top line shows: the first kind standing (in the order of the
// kinds) that the top line may show, of it the most urgent, then the oldest.
const Alarm* top_line_alarm(const AlarmList& list);

// Rings what is due and draws the top line anew when the list has changed.
void announce_alarms(AlarmAnnouncer& announcer, AlarmList& list, int64_t now_ms);

// The screen ends: the top line leaves it.
void stop_announcing(AlarmAnnouncer& announcer);

} // namespace alarms
