/*
 * Builds the texts the helm page receives, straight from the session's own state and without
 * keeping anything between calls. state_message gathers the palette, fix, route, anchor,
 * instruments and the page's rights from small helpers; a helper with nothing to show gives null
 * or leaves the entry out, so the page can tell missing from zero. The server sends the state
 * again whenever its text differs from the last one sent, so a value that changed at every call
 * would make it go out at every tick.
 */
#include "helm/helm_messages.h"

#include <cstdio>

#include "alarms/alarm_kinds.h"
#include "helm/json_text.h"
#include "live/instrument_panel.h"
#include "platform/clock.h"
#include "platform/screen_palette.h"
#include "route/autopilot_sentences.h"

namespace helm {
namespace {

using nlohmann::json;

json palette_colours() {
    json colours = json::array();
    for (uint32_t rgb : platform::shown_colours()) {
        // Room for '#', six digits and the closing zero: 0x00FF80 becomes "#00FF80". A colour
        // above 24 bits would be cut short.
        char text[8];
        std::snprintf(text, sizeof text, "#%06X", unsigned(rgb));
        colours.push_back(text);
    }
    return colours;
}

json fix_of(const ais::OwnShip& own, int64_t now_ms) {
    if (!own.has_fix) return nullptr;
    return {{"lat", own.exact_lat},
            {"lon", own.exact_lon},
            {"sog_kn", own.has_speed ? json(own.speed) : json(nullptr)},
            {"cog_deg", own.has_course ? json(own.course) : json(nullptr)},
            {"fix_ms", own.fix_ms},
            {"age_s", (now_ms - own.fix_ms) / 1000}, // whole seconds: the state changes once a second
            {"stale", ais::own_ship_is_stale(own, now_ms)}};
}

json route_of(const route::RouteSession& r) {
    if (r.active.points.size() < 2) return nullptr;
    if (r.progress.ended)
        return {{"ended", true}, {"to", waypoint_id(r.active, r.active.points.size() - 1)}};
    // The leg's number is also the index of the point it ends at: with four points legs is 3, and
    // leg 3 runs to points[3], the last.
    int leg = r.progress.leg;
    json route = {{"ended", false},
                  {"to", waypoint_id(r.active, size_t(leg))},
                  {"leg", leg},
                  {"legs", int(r.active.points.size()) - 1}};
    // The steering of the leg active now (none yet after an arrival).
    if (r.steering && r.steering->leg == leg) {
        // The figures were worked out for one leg; the test above keeps those of a leg already
        // left from being shown beside the new waypoint.
        const LegSteering& s = *r.steering;
        route["bearing_mag_deg"] = s.bearing_magnetic;
        route["distance_nm"] = s.distance_nm;
        route["xte_nm"] = s.cross_track_nm;
        route["steer"] = std::string(1, s.steer);
        route["eta"] = r.eta_seconds ? json(platform::clock_text(*r.eta_seconds)) : json(nullptr);
    }
    return route;
}

json anchor_of(const AnchorWatch& a) {
    if (a.state == AnchorState::off) return nullptr;
    // The chart's longitude goes out signed: 200 becomes -160.
    return {{"lat", a.lat},
            {"lon", signed_longitude(a.lon)},
            {"radius_m", a.radius_m},
            {"distance_m", a.distance_m},
            {"dragging", a.state == AnchorState::alarm}};
}

// The depth as the instrument panel shows it, and the true heading, when current.
json instruments_of(const HelmSources& s, int64_t now_ms) {
    json out = json::object();
    if (auto depth = instruments::panel_depth(s.instruments, s.live.settings.keel_m, now_ms)) {
        const char* below = depth->reference == instruments::DepthReference::keel      ? "keel"
                            : depth->reference == instruments::DepthReference::surface ? "surface"
                                                                                       : "transducer";
        // Without a current depth the key is absent, not null, and the instruments object may be
        // empty.
        out["depth"] = {{"m", depth->metres}, {"below", below}};
    }
    if (auto heading = instruments::current_value(s.instruments, instruments::Quantity::heading_true_deg, now_ms))
        out["heading_true_deg"] = heading->value;
    return out;
}

const char* control_name(PageControl c) {
    switch (c) {
    case PageControl::none: return "none";
    case PageControl::pin_needed: return "pin";
    case PageControl::allowed: return "allowed";
    }
    // Reached only by a value outside the enumeration; it then grants nothing.
    return "none";
}

} // namespace

std::string state_message(const HelmSources& s, int64_t now, PageControl control) {
    // nlohmann::json keeps an object's keys sorted, so equal state gives equal text, which the
    // server's comparison counts on.
    json state = {{"type", "state"},
                  {"palette", std::string(platform::palette_name(platform::shown_palette()))},
                  {"colours", palette_colours()},
                  {"fix", fix_of(s.live.own, now)},
                  {"route", route_of(s.routes)},
                  {"anchor", anchor_of(s.live.anchor)},
                  {"instruments", instruments_of(s, now)},
                  {"control", control_name(control)}};
    return json_text(state);
}

std::string alarms_message(const alarms::AlarmList& list) {
    json all = json::array();
    for (const alarms::Alarm& a : list.standing)
        all.push_back({{"id", a.id},
                       {"kind", std::string(alarms::presentation(a.kind).name)},
                       {"text", a.text},
                       {"since", platform::clock_text(a.since_ms / 1000)},
                       {"since_ms", a.since_ms},
                       {"acknowledged", a.acknowledged}});
    return json_text(json{{"type", "alarms"}, {"alarms", all}});
}

std::string heartbeat_message(uint64_t seq) { return json_text(json{{"type", "heartbeat"}, {"seq", seq}}); }

std::string reply_message(const std::string& to, bool ok, const std::string& why, int64_t wait_s) {
    json reply = {{"type", "reply"}, {"to", to}, {"ok", ok}};
    // why and wait_s are left out when there is nothing to say, so a plain success carries just
    // type, to and ok.
    if (!why.empty()) reply["why"] = why;
    if (wait_s > 0) reply["wait_s"] = wait_s;
    return json_text(reply);
}

} // namespace helm
