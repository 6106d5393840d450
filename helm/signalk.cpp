/*
 * Serves the Signal K side: the discovery and hello texts, a stream's subscriptions and the deltas
 * sent to it. model_now takes a fresh picture of the session as contexts (own ship, other vessels,
 * aids) holding values by path, converted to metres, radians and metres per second. deltas_to_send
 * compares that model with what the StreamClient was last sent and returns the differences its
 * subscriptions ask for. The sent record ties the calls together: sending fills it, and
 * unsubscribing or a vanished value takes entries out.
 */
#include "helm/signalk.h"

#include <cstdio>
#include <numbers>

#include "alarms/alarm_kinds.h"
#include "helm/json_text.h"
#include "live/instrument_panel.h"
#include "navmath/utc_time.h"
#include "platform/clock.h"

namespace helm::signalk {
namespace {

using nlohmann::json;

constexpr double METRES_PER_MILE = 1852.0;
// 1852 m in 3600 s: one knot is about 0.5144 m/s.
constexpr double MPS_PER_KNOT = METRES_PER_MILE / 3600;
constexpr double RAD_PER_DEGREE = std::numbers::pi / 180;
constexpr const char* SERVER_ID = "orika";

json position(double lat, double lon) { return {{"latitude", lat}, {"longitude", signed_longitude(lon)}}; }

std::string mmsi_urn(uint32_t mmsi) {
    char text[40];
    // An MMSI is nine digits, so a shorter number gets its leading zeros back: 2320001 becomes
    // 002320001.
    std::snprintf(text, sizeof text, "urn:mrn:imo:mmsi:%09u", unsigned(mmsi));
    return text;
}

// Where each kind of alarm stands among the notifications, and how grave it is.
struct NotificationPlace {
    std::string path;
    const char* state;
};

NotificationPlace notification_place(const alarms::Alarm& a) {
    switch (a.kind) {
    // Signal K's own place for a person overboard; a device's (an AIS SART) by its MMSI.
    case alarms::AlarmKind::mob:
        // The subject in the path keeps two devices apart; under one path the later alarm would
        // replace the earlier in the model.
        return {a.subject ? "notifications.mob." + std::to_string(a.subject) : "notifications.mob", "emergency"};
    case alarms::AlarmKind::gps_lost: break;
    case alarms::AlarmKind::anchor: return {"notifications.navigation.anchor", "alarm"};
    case alarms::AlarmKind::collision:
        return {"notifications.navigation.closestApproach." + std::to_string(a.subject), "alarm"};
    case alarms::AlarmKind::danger: return {"notifications.navigation.dangerCircle", "alarm"};
    case alarms::AlarmKind::arrival: return {"notifications.navigation.arrivalCircleEntered", "alert"};
    }
    return {"notifications.orika." + std::string(alarms::presentation(a.kind).name), "alarm"};
}

void own_ship_values(std::map<std::string, ModelValue>& self, const HelmSources& s) {
    const ais::OwnShip& own = s.live.own;
    if (!own.has_fix) return;
    self["navigation.position"] = {position(own.exact_lat, own.exact_lon), own.fix_ms};
    if (own.has_course) self["navigation.courseOverGroundTrue"] = {own.course * RAD_PER_DEGREE, own.fix_ms};
    if (own.has_speed) self["navigation.speedOverGround"] = {own.speed * MPS_PER_KNOT, own.fix_ms};
}

// The instruments the stream tells of: the true heading, and the depth from
// where the instrument panel measures it.
void instrument_values(std::map<std::string, ModelValue>& self, const HelmSources& s, int64_t now_ms) {
    if (auto h = instruments::current_value(s.instruments, instruments::Quantity::heading_true_deg, now_ms))
        self["navigation.headingTrue"] = {h->value * RAD_PER_DEGREE, now_ms - h->age_ms};
    if (auto d = instruments::panel_depth(s.instruments, s.live.settings.keel_m, now_ms)) {
        // Each reference has a path of its own, so when the reference changes the old path
        // vanishes from the model and goes out as null.
        const char* path = d->reference == instruments::DepthReference::keel      ? "environment.depth.belowKeel"
                           : d->reference == instruments::DepthReference::surface ? "environment.depth.belowSurface"
                                                                                  : "environment.depth.belowTransducer";
        self[path] = {d->metres, now_ms - d->age_ms};
    }
}

void anchor_values(std::map<std::string, ModelValue>& self, const AnchorWatch& a, int64_t now_ms) {
    if (a.state == AnchorState::off) return;
    self["navigation.anchor.position"] = {position(a.lat, a.lon), now_ms};
    self["navigation.anchor.maxRadius"] = {a.radius_m, now_ms};
    self["navigation.anchor.currentRadius"] = {a.distance_m, now_ms};
}

void route_values(std::map<std::string, ModelValue>& self, const route::RouteSession& r, int64_t now_ms) {
    // points is indexed by the leg just below, so this test has to stay ahead of it.
    if (!route::route_followed(r)) return;
    const Waypoint& to = r.active.points[size_t(r.progress.leg)];
    const std::string next = "navigation.courseRhumbline.nextPoint";
    self[next + ".position"] = {position(to.lat, to.lon), now_ms};
    // The next point's place is known without steering; the figures below are given just when they
    // belong to the leg active now.
    if (!r.steering || r.steering->leg != r.progress.leg) return;
    const LegSteering& st = *r.steering;
    self[next + ".distance"] = {st.distance_nm * METRES_PER_MILE, now_ms};
    self[next + ".bearingTrue"] = {st.bearing_true * RAD_PER_DEGREE, now_ms};
    self[next + ".bearingMagnetic"] = {st.bearing_magnetic * RAD_PER_DEGREE, now_ms};
    self[next + ".velocityMadeGood"] = {st.closing_speed_kt * MPS_PER_KNOT, now_ms};
    if (r.eta_seconds) {
        // Both are whole seconds before the subtraction: an ETA of 1600 s at now_ms 1000900 leaves
        // 1600 - 1000 = 600.
        self[next + ".timeToGo"] = {double(*r.eta_seconds - now_ms / 1000), now_ms};
        self[next + ".estimatedTimeOfArrival"] = {utc_time_text(*r.eta_seconds * 1000), now_ms};
    }
    // Right of the line (steer left) is positive.
    double xte = st.cross_track_nm * METRES_PER_MILE;
    // The distance is taken as unsigned, with the side in steer: 0.1 nm gives 185.2 m when
    // steering L and -185.2 m otherwise.
    self["navigation.courseRhumbline.crossTrackError"] = {st.steer == 'L' ? xte : -xte, now_ms};
    self["navigation.courseRhumbline.bearingTrackTrue"] = {st.leg_course_true * RAD_PER_DEGREE, now_ms};
}

void notification_values(std::map<std::string, ModelValue>& self, const alarms::AlarmList& list) {
    for (const alarms::Alarm& a : list.standing) {
        NotificationPlace place = notification_place(a);
        // Acknowledging takes the sound away but leaves the notification standing until the alarm
        // leaves the list.
        json method = a.acknowledged ? json{"visual"} : json{"visual", "sound"};
        self[place.path] = {{{"state", place.state}, {"method", method}, {"message", a.text}}, a.since_ms, a.id};
    }
}

void target_values(Model& model, const AisTargetTable& table) {
    for (const AisTarget& t : table.targets) {
        bool aid = t.ais_class == AisClass::aid;
        std::map<std::string, ModelValue>& v = model[(aid ? "aton." : "vessels.") + mmsi_urn(t.mmsi)];
        json identity = {{"mmsi", std::to_string(t.mmsi)}};
        if (t.name[0]) identity["name"] = t.name;
        // The empty path holds what belongs to the target as a whole. It is set before the
        // position test, so a target heard without a position still has an identity in the model.
        v[""] = {identity, t.last_heard_ms};
        if (!t.has_position) continue;
        v["navigation.position"] = {position(t.lat, t.lon), t.reported_ms};
        if (t.has_course) v["navigation.courseOverGroundTrue"] = {t.course * RAD_PER_DEGREE, t.reported_ms};
        if (t.has_speed) v["navigation.speedOverGround"] = {t.speed * MPS_PER_KNOT, t.reported_ms};
        if (t.has_heading) v["navigation.headingTrue"] = {t.heading * RAD_PER_DEGREE, t.reported_ms};
    }
}

bool matches(std::string_view pattern, std::string_view text) {
    // '*' stands for any run of characters, dots included.
    if (pattern.empty()) return text.empty();
    if (pattern[0] == '*') {
        // The run is tried at lengths from nothing to the whole rest, i reaching text.size() so
        // that a closing * can match an empty tail. "navigation.*" thus takes
        // "navigation.position" but not "navigation".
        for (size_t i = 0; i <= text.size(); ++i)
            if (matches(pattern.substr(1), text.substr(i))) return true;
        return false;
    }
    return !text.empty() && pattern[0] == text[0] && matches(pattern.substr(1), text.substr(1));
}

bool subscribed(const StreamClient& c, const std::string& context, const std::string& path) {
    for (const Subscription& s : c.subscriptions)
        if (matches(s.context, context) && matches(s.path, path)) return true;
    return false;
}

std::string resolved(const std::string& context, const std::string& self_context) {
    // Only the exact name is replaced; a pattern such as "vessels.*" stays as it is and matches
    // the own ship too, whose context begins with "vessels.".
    return context == "vessels.self" ? self_context : context;
}

void forget_unsubscribed(StreamClient& c) {
    for (auto& entry : c.sent) {
        const std::string& context = entry.first;
        // A forgotten path has its current value sent when subscribed again, and brings no null if
        // it vanishes meanwhile.
        std::erase_if(entry.second, [&](const auto& path) { return !subscribed(c, context, path.first); });
    }
}

} // namespace

std::string discovery_document(std::string_view host) {
    std::string at = host.empty() ? "localhost" : std::string(host);
    json v1 = {{"version", SPEC_VERSION}, {"signalk-ws", "ws://" + at + "/signalk/v1/stream"}};
    return json_text({{"endpoints", {{"v1", v1}}}, {"server", {{"id", SERVER_ID}, {"version", SPEC_VERSION}}}});
}

std::string hello_message(const std::string& self_context, int64_t now_ms) {
    return json_text({{"name", SERVER_ID},
                      {"version", SPEC_VERSION},
                      {"self", self_context},
                      {"roles", {"master", "main"}},
                      {"timestamp", utc_time_text(now_ms, true)}});
}

Model model_now(const HelmSources& s, const std::string& self_context) {
    Model model;
    int64_t now_ms = platform::clock_now_ms();
    // Made even when no value follows, so the own ship's context stays in the model and its
    // vanished values can go out as null.
    std::map<std::string, ModelValue>& self = model[self_context];
    own_ship_values(self, s);
    instrument_values(self, s, now_ms);
    anchor_values(self, s.live.anchor, now_ms);
    route_values(self, s.routes, now_ms);
    notification_values(self, s.alarms);
    target_values(model, s.live.targets);
    return model;
}

void subscribe_by_query(StreamClient& c, std::string_view query, const std::string& self_context) {
    c.subscriptions.clear();
    // Stands when the query has no subscribe argument. The last such argument wins, and a value
    // other than all or none counts as self.
    std::string_view wanted = "self";
    for (size_t at = 0; at <= query.size();) {
        size_t end = query.find('&', at);
        if (end == std::string_view::npos) end = query.size();
        std::string_view arg = query.substr(at, end - at);
        if (arg.starts_with("subscribe=")) wanted = arg.substr(10);
        at = end + 1;
    }
    if (wanted == "all") c.subscriptions.push_back({"*", "*"});
    else if (wanted != "none") c.subscriptions.push_back({self_context, "*"});
}

bool take_subscription_message(StreamClient& c, std::string_view text, const std::string& self_context) {
    json m = json::parse(text, nullptr, false);
    if (!m.is_object() || !m.contains("context") || !m["context"].is_string()) return false;
    std::string context = resolved(m["context"].get<std::string>(), self_context);
    auto paths_of = [](const json& list) {
        std::vector<std::string> paths;
        if (!list.is_array()) return paths;
        for (const json& entry : list)
            if (entry.is_object() && entry.contains("path") && entry["path"].is_string())
                paths.push_back(entry["path"].get<std::string>());
        return paths;
    };
    // Looked at first, so a message with both lists just subscribes. The same pair may be added
    // twice; matching is unaffected and one unsubscribe removes both.
    if (m.contains("subscribe")) {
        for (const std::string& path : paths_of(m["subscribe"])) c.subscriptions.push_back({context, path});
        return true;
    }
    if (m.contains("unsubscribe")) {
        for (const std::string& path : paths_of(m["unsubscribe"])) {
            if (context == "*" && path == "*") c.subscriptions.clear();
            // Compared as text, not as patterns: leaving "navigation.*" takes nothing away from a
            // subscription to "*".
            std::erase_if(c.subscriptions, [&](const Subscription& s) { return s.context == context && s.path == path; });
        }
        forget_unsubscribed(c);
        return true;
    }
    return false;
}

std::vector<std::string> deltas_to_send(StreamClient& c, const Model& now, size_t limit) {
    std::vector<std::string> deltas;
    // A context gone from the model, such as a target dropped from the table, is forgotten without
    // a message; if it comes back its values count as new.
    std::erase_if(c.sent, [&](const auto& entry) { return !now.contains(entry.first); });
    for (const auto& [context, values] : now) {
        // The limit counts contexts, with one delta for each that has changes. Those not reached
        // are not noted as sent, so they are still due at the next call.
        if (deltas.size() >= limit) break;
        std::map<std::string, ModelValue>& sent = c.sent[context];
        // Values by their timestamps, one update each.
        std::map<int64_t, json> updates;
        for (const auto& [path, v] : values) {
            if (!subscribed(c, context, path)) continue;
            auto was = sent.find(path);
            if (was != sent.end() && was->second == v) continue;
            // The first push_back turns the null entry into an array; values of one time share an
            // update.
            updates[v.time_ms].push_back({{"path", path}, {"value", v.value}});
            sent[path] = v;
        }
        for (auto it = sent.begin(); it != sent.end();) {
            if (values.contains(it->first)) {
                ++it;
                continue;
            }
            // A value sent before and now gone is told once as null, then erased so that it is not
            // told again.
            updates[platform::clock_now_ms()].push_back({{"path", it->first}, {"value", nullptr}});
            it = sent.erase(it);
        }
        if (updates.empty()) continue;
        json delta = {{"context", context}, {"updates", json::array()}};
        for (auto& [time_ms, list] : updates)
            delta["updates"].push_back({{"source", {{"label", SERVER_ID}, {"type", "signalk"}}},
                                        {"timestamp", utc_time_text(time_ms, true)},
                                        {"values", list}});
        deltas.push_back(json_text(delta));
    }
    return deltas;
}

} // namespace helm::signalk
