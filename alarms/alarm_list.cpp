/*
 * Keeps the standing alarms in a vector, where raising searches first so that a kind and subject
 * pair stands only once. Changes to what an alarm says or to its acknowledgement raise the
 * revision, and calls that change nothing leave it alone. The find functions return pointers into
 * the vector, which a later raise or clear may invalidate.
 */
#include "alarms/alarm_list.h"

#include <algorithm>

namespace alarms {
namespace {

// A const list gives a const alarm.
template <typename List, typename Match>
auto* find_in(List& list, Match match) {
    auto it = std::find_if(list.standing.begin(), list.standing.end(), match);
    return it == list.standing.end() ? nullptr : &*it;
}

// The values are captured by copy because the returned lambda outlives this call's parameters.
auto of(AlarmKind kind, uint32_t subject) {
    return [kind, subject](const Alarm& a) { return a.kind == kind && a.subject == subject; };
}

auto with_id(uint32_t id) {
    return [id](const Alarm& a) { return a.id == id; };
}

} // namespace

bool raise_alarm(AlarmList& list, AlarmKind kind, uint32_t subject, const std::string& text, int64_t now_ms,
                 float urgency) {
    if (Alarm* a = find_in(list, of(kind, subject))) {
        // Urgency is compared too, as it can change which alarm comes first even when the text is
        // the same.
        if (a->text == text && a->urgency == urgency) return false;
        a->text = text;
        a->urgency = urgency;
        ++list.revision;
        return false;
    }
    // The increment comes before the use, so the first alarm gets id 1.
    list.standing.push_back(Alarm{.id = ++list.last_id,
                                  .kind = kind,
                                  .subject = subject,
                                  .text = text,
                                  .since_ms = now_ms,
                                  .urgency = urgency});
    ++list.revision;
    return true;
}

void clear_alarm(AlarmList& list, AlarmKind kind, uint32_t subject) {
    clear_alarms_if(list, kind, [subject](uint32_t s) { return s == subject; });
}

const Alarm* find_alarm(const AlarmList& list, AlarmKind kind, uint32_t subject) {
    return find_in(list, of(kind, subject));
}

const Alarm* find_alarm_by_id(const AlarmList& list, uint32_t id) {
    return find_in(list, with_id(id));
}

bool acknowledge_alarm(AlarmList& list, uint32_t id) {
    Alarm* a = find_in(list, with_id(id));
    if (!a) return false;
    // Acknowledging twice still returns true but does not raise the revision again.
    if (!a->acknowledged) {
        a->acknowledged = true;
        ++list.revision;
    }
    return true;
}

void acknowledge_all_alarms(AlarmList& list) {
    for (Alarm& a : list.standing) {
        if (a.acknowledged) continue;
        a.acknowledged = true;
        ++list.revision;
    }
}

bool any_unacknowledged(const AlarmList& list) {
    return std::any_of(list.standing.begin(), list.standing.end(), [](const Alarm& a) { return !a.acknowledged; });
}

} // namespace alarms
