#pragma once
// The one list of the alarms that stand, whatever raised them (a target's close
// approach, the anchor dragging, a danger circle, a waypoint reached, ...). Each
// watch reports to it: it raises its alarm, renews its text while it stands and
// clears it when the cause has gone; the user acknowledges. Everything that tells
// a person reads it (the top line, the bell, the helm view), so that no alarm is
// drawn or sounded in two places.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace alarms {

// What an alarm is about; a new kind of alarm is a new entry here and in
// alarm_kinds.cpp, which says how it is shown and sounded. mob: a person
// overboard, marked with M or sent by an AIS SART, MOB or EPIRB; gps_lost: no
// valid fix for a while.
enum class AlarmKind : uint8_t { mob, gps_lost, anchor, collision, danger, arrival };
constexpr size_t ALARM_KIND_COUNT = 6;

struct Alarm {
    uint32_t id = 0; // one for each raising, never used again in a run
    AlarmKind kind = AlarmKind::anchor;
    uint32_t subject = 0; // which one of its kind: a target's MMSI, a leg's number; 0 for the only one
    std::string text;     // UTF-8, as the top line shows it
    int64_t since_ms = 0; // raised, on the program's clock
    float urgency = 0;    // among alarms of a kind the lower first (a collision's TCPA)
    bool acknowledged = false;
    bool rung = false;    // the bell has sounded for its raising
};

struct AlarmList {
    std::vector<Alarm> standing; // in the order raised
    uint32_t last_id = 0;
    uint64_t revision = 0; // counts every change, so that readers act only on one
};

// Raises the alarm (kind, subject), or renews the text and urgency of the one
// standing, which keeps its id, time and acknowledgement. True when newly raised.
bool raise_alarm(AlarmList& list, AlarmKind kind, uint32_t subject, const std::string& text, int64_t now_ms,
                 float urgency = 0);

// Clears the alarm (kind, subject), if it stands.
void clear_alarm(AlarmList& list, AlarmKind kind, uint32_t subject);

// Clears every alarm of a kind for which gone(subject) is true.
template <typename Gone>
void clear_alarms_if(AlarmList& list, AlarmKind kind, Gone gone) {
    size_t before = list.standing.size();
    std::erase_if(list.standing, [&](const Alarm& a) { return a.kind == kind && gone(a.subject); });
    if (list.standing.size() != before) ++list.revision;
}

inline void clear_alarms(AlarmList& list, AlarmKind kind) {
    clear_alarms_if(list, kind, [](uint32_t) { return true; });
}

const Alarm* find_alarm(const AlarmList& list, AlarmKind kind, uint32_t subject = 0);
const Alarm* find_alarm_by_id(const AlarmList& list, uint32_t id);

// False when no alarm of that id stands (cleared meanwhile, or never raised).
bool acknowledge_alarm(AlarmList& list, uint32_t id);
void acknowledge_all_alarms(AlarmList& list);
bool any_unacknowledged(const AlarmList& list);

} // namespace alarms
