/*
 * Turns the standing alarms into at most one beep and one line of text per pass. The bell is
 * worked out from the whole list each time, while the overlay is redrawn only when the list's
 * revision differs from the one last drawn.
 */
#include "alarms/alarm_announcer.h"

#include "alarms/alarm_kinds.h"
#include "platform/beeper.h"
#include "platform/console.h"
#include "platform/framebuffer.h"
#include "platform/overlay.h"
#include "platform/text_encoding.h"

namespace alarms {
namespace {

constexpr int TOP_LINE_COLUMN = 22;
constexpr size_t TOP_LINE_COLUMNS = 58; // to the end of the row
constexpr int64_t REPEAT_MS = 1000;

platform::OverlayPlane& alarm_plane() { return platform::overlay(platform::OverlayLayer::alarms); }

bool shown_on_top_line(const Alarm& a) {
    switch (presentation(a.kind).top_line) {
    case TopLine::none: return false;
    case TopLine::until_acknowledged: return !a.acknowledged;
    case TopLine::while_standing: return true;
    }
    return false;
}

bool before(const Alarm& x, const Alarm& y) {
    if (x.kind != y.kind) return x.kind < y.kind;
    if (x.urgency != y.urgency) return x.urgency < y.urgency;
    return x.id < y.id;
}

void draw_top_line(const AlarmList& list) {
    platform::OverlayPlane& plane = alarm_plane();
    plane.clear();
    const Alarm* a = top_line_alarm(list);
    if (!a) return;
    std::string text = platform::utf8_to_cp932(a->text);
    // This both pads and cuts: a text of 10 bytes gains 48 spaces, so the bar keeps its width.
    text.resize(TOP_LINE_COLUMNS, ' ');
    plane.put_text((TOP_LINE_COLUMN - 1) * platform::CELL_WIDTH, 0, text, platform::palette::WHITE,
                   platform::palette::RED);
}

} // namespace

const Alarm* top_line_alarm(const AlarmList& list) {
    const Alarm* first = nullptr;
    for (const Alarm& a : list.standing)
        if (shown_on_top_line(a) && (!first || before(a, *first))) first = &a;
    return first;
}

void announce_alarms(AlarmAnnouncer& announcer, AlarmList& list, int64_t now_ms) {
    bool ring = false;
    bool repeat = false;
    for (Alarm& a : list.standing) {
        Bell bell = presentation(a.kind).bell;
        if (bell == Bell::once && !a.rung) ring = true;
        if (bell == Bell::every_second && !a.acknowledged) repeat = true;
        // Marking an alarm as rung leaves the revision alone, since the top line does not depend
        // on it.
        if (bell != Bell::screens_own) a.rung = true;
    }
    // All repeating alarms share one timer: after a ring at 5000 a pass at 5200 stays silent and
    // one at 6000 rings.
    if (repeat && now_ms - announcer.last_repeat_ms >= REPEAT_MS) {
        announcer.last_repeat_ms = now_ms;
        ring = true;
    }
    // One bell for all that are due at once.
    if (ring) platform::beep();
    // The revision alone is not enough: a new list starts at 0 like shown_revision, and after
    // stop_announcing the line must be drawn again even if nothing changed.
    if (announcer.drawn && announcer.shown_revision == list.revision) return;
    draw_top_line(list);
    announcer.drawn = true;
    announcer.shown_revision = list.revision;
}

void stop_announcing(AlarmAnnouncer& announcer) {
    alarm_plane().clear();
    announcer.drawn = false;
}

} // namespace alarms
