/*
 * Collects what arrives during a recording and turns it into alarms and overlay drawings. Fixes,
 * lines and keys mostly just change state and set flags; poll then drains the receiver, drops
 * silent targets, measures the approaches and redraws two planes when the flags or the clock call
 * for it. The instrument panel is updated at each poll and keeps its own pace. The targets and the
 * anchor are held by the session and outlive the recording.
 */
#include "live/live_recording.h"

#include "ais/ais_decoder.h"
#include "gps/instrument_feed.h"
#include "live/alarm_lines.h"
#include "live/anchor_mark.h"
#include "live/chart_points.h"
#include "live/live_alarms.h"
#include "live/target_drawing.h"
#include "live/target_list.h"
#include "platform/clock.h"
#include "platform/framebuffer.h"
#include "screen/text_screen.h"

namespace ais {
namespace {

// Targets move slowly: the picture and the approaches are renewed once a second
// (while there are targets, which move by dead reckoning and age between their
// reports), however fast the messages come, unless a key or an alarm asks.
constexpr int64_t MEASURE_INTERVAL_MS = 1000;
constexpr uint8_t ANCHOR_COLOUR = platform::palette::LIGHT_BLUE;
constexpr uint8_t ANCHOR_ALARM_COLOUR = platform::palette::LIGHT_RED;

platform::OverlayPlane& targets_plane() { return platform::overlay(platform::OverlayLayer::ais_targets); }
platform::OverlayPlane& own_ship_plane() { return platform::overlay(platform::OverlayLayer::own_ship); }

// The letter must be given as a capital; its small form matches too.
bool is_key(int key, char letter) { return key == letter || key == letter - 'A' + 'a'; }

} // namespace

void LiveRecording::begin() {
    // Clears the session's own ship through the reference, so that no anchor can be dropped at a
    // fix of the previous recording.
    own_ = OwnShip{};
    open_ais_receiver(live_.receiver, chart_);
}

// The panel cover, the targets and the anchor are left as they are for the next recording.
void LiveRecording::end() {
    close_ais_receiver(live_.receiver);
    prompt_.open = false;
    instrument_panel_.clear();
    targets_plane().clear();
    own_ship_plane().clear();
}

// The own ship stands at every fix, a jump too: the receiver says it is there.
void LiveRecording::take_fix(float lat, float lon, const RmcFields& fields) {
    own_ = own_ship_of_fix(lat, lon, fields, platform::clock_now_ms());
    own_changed_ = true;
    instruments::take_rmc_motion(instruments_, fields, instruments::GPS_STREAM, own_.fix_ms);
}

void LiveRecording::take_renewal(float lat, float lon) {
    // With no anchor down a renewed position has nothing to check.
    if (live_.anchor.state == AnchorState::off) return;
    update_anchor_watch(live_.anchor, lat, lon, platform::clock_now_ms());
    report_anchor_alarm(alarms_, live_.anchor, platform::clock_now_ms());
    redraw_now_ = true;
}

void LiveRecording::take_line(std::string_view line) {
    int64_t now = platform::clock_now_ms();
    // Needs a line of at least one character. Sentences starting with '$' go to the instrument
    // store, the others to the AIS decoder.
    if (line[0] == '$') {
        instruments::take_sentence(instruments_, line, instruments::GPS_STREAM, now);
        return;
    }
    AisMessage message;
    // A line that yields no message leaves the targets and their flag untouched.
    if (!decode_ais_line(live_.decoder, line, now, message)) return;
    update_targets(live_.targets, message, now);
    targets_changed_ = true;
}

bool LiveRecording::take_key(int key) {
    // An open prompt takes every key, Escape included, so digits and letters typed into it cannot
    // work the panels or the anchor.
    if (prompt_.open) {
        // The anchor goes down at the latest fix when the radius is accepted, not at the one when
        // the prompt was opened.
        if (radius_prompt_key(prompt_, key) == PromptStep::accepted)
            drop_anchor(live_.anchor, own_.lat, own_.lon, prompt_radius_m(prompt_), live_.settings.anchor_grace_ms);
        redraw_now_ = true;
        return true;
    }
    if (key == KEY_ESC) return false;
    redraw_now_ = true;
    if (is_key(key, 'T') || is_key(key, 'I')) {
        PanelCover chosen = is_key(key, 'T') ? PanelCover::target_list : PanelCover::instruments;
        // The key of the panel already shown hides it; the other key swaps the two.
        live_.panel_cover = live_.panel_cover == chosen ? PanelCover::none : chosen;
    } else if (is_key(key, 'A')) {
        // Without a fix there is no place to drop the anchor, so the prompt stays shut.
        if (live_.anchor.state != AnchorState::off) weigh_anchor(live_.anchor);
        else if (own_.has_fix) open_radius_prompt(prompt_);
        // Reported at once, so that weighing a dragging anchor silences its alarm.
        report_anchor_alarm(alarms_, live_.anchor, platform::clock_now_ms());
    } else if (alarms::any_unacknowledged(alarms_)) {
        alarms::acknowledge_all_alarms(alarms_);
    } else {
        redraw_now_ = false;
        return false;
    }
    return true;
}

void LiveRecording::measure(int64_t now_ms) {
    // Refills approaches_ with pointers into the present table. It has to run before the targets
    // are drawn, as the table may have changed since the last measure.
    measure_approaches(live_.targets, own_, live_.settings.limits, now_ms, approaches_);
    report_collision_alarms(alarms_, approaches_, now_ms);
    last_measure_ms_ = now_ms;
    targets_changed_ = own_changed_ = false;
}

void LiveRecording::draw_targets_layer() {
    platform::OverlayPlane& plane = targets_plane();
    plane.clear();
    draw_targets(plane, chart_, approaches_);
    // Drawn after the targets on the same plane, so the list lies over them.
    if (live_.panel_cover == PanelCover::target_list) draw_target_list(plane, approaches_);
}

void LiveRecording::draw_own_ship_layer(int64_t now_ms) {
    platform::OverlayPlane& plane = own_ship_plane();
    plane.clear();
    const AnchorWatch& anchor = live_.anchor;
    bool dragging = anchor.state == AnchorState::alarm;
    if (anchor.state != AnchorState::off)
        draw_anchor(plane, chart_, anchor, chart_point(chart_, own_.lat, own_.lon),
                    dragging ? ANCHOR_ALARM_COLOUR : ANCHOR_COLOUR);
    draw_own_ship(plane, chart_, own_, now_ms);
    // Remembered so that poll can tell when the ship's look no longer matches its age.
    own_shown_stale_ = own_ship_is_stale(own_, now_ms);
    if (prompt_.open) show_status_prompt(plane, radius_prompt_text(prompt_.digits));
}

bool LiveRecording::poll() {
    bool busy = drain_ais_receiver(live_.receiver, *this);
    int64_t now = platform::clock_now_ms();
    // Only measure moves last_measure_ms_ on. After a quiet spell this stays true, so the first
    // change is drawn without waiting.
    bool due = now - last_measure_ms_ >= MEASURE_INTERVAL_MS;
    if (due) {
        size_t heard = live_.targets.targets.size();
        remove_silent_targets(live_.targets, now);
        // A removal counts as a change, so the picture is renewed in this same poll even if no
        // target is left.
        targets_changed_ = targets_changed_ || live_.targets.targets.size() != heard;
    }
    // Differs in both directions: when the fix grows stale and when a fresh one follows.
    bool turned_stale = own_.has_fix && own_ship_is_stale(own_, now) != own_shown_stale_;
    bool moving = !live_.targets.targets.empty();
    if (redraw_now_ || turned_stale || (due && (targets_changed_ || own_changed_ || moving))) {
        measure(now);
        draw_targets_layer();
        draw_own_ship_layer(now);
        redraw_now_ = false;
    }
    instrument_panel_.update(live_.panel_cover == PanelCover::instruments, instruments_, live_.settings.keel_m, now);
    return busy;
}

} // namespace ais
