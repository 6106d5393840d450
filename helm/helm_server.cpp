/*
 * Runs the helm's web side from the program's idle waits, through one idle task that calls tick.
 * tick first takes the events the web server collected, then sends pages their texts and pictures
 * and streams their deltas, so what a client changed can show in the same round. clients_ holds
 * for each connection its kind, its rights and what it was last sent or is still owed, and apart
 * from the heartbeat the senders work out from that what has to go. start_helm_server opens the
 * listener and hands it to the HelmServer, which owns it from then on.
 */
#include "helm/helm_server.h"

#include <cstdio>
#include <random>

#include "helm/helm_page.h"
#include "live/live_alarms.h"
#include "live/radius_prompt.h"
#include "platform/clock.h"
#include "platform/idle.h"

namespace helm {
namespace {

const char* const PAGE_SOCKET = "/helm";
const char* const STREAM_SOCKET = "/signalk/v1/stream";

// A version 4 UUID for the own ship's Signal K name, new for each run.
std::string random_uuid() {
    std::random_device random;
    std::uniform_int_distribution<unsigned> byte(0, 255);
    unsigned char b[16];
    for (unsigned char& x : b) x = static_cast<unsigned char>(byte(random));
    // The high half of byte 6 becomes 4 for the version, and the top two bits of byte 8 become 10
    // for the variant: 0xAB turns into 0x4B in the one and stays 0xAB in the other.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    char text[40];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

platform::HttpReply answer(std::string_view path, std::string_view host) {
    if (path == "/") return {200, "text/html; charset=utf-8", std::string(HELM_PAGE)};
    if (path == "/signalk" || path == "/signalk/")
        return {200, "application/json", signalk::discovery_document(host)};
    return {404, "text/plain; charset=utf-8", "not here\n"};
}

} // namespace

HelmServer::HelmServer(const HelmOptions& options, HelmSources sources, std::unique_ptr<platform::WebServer> server)
    : sources_(sources), gate_(options.pin), server_(std::move(server)),
      self_context_("vessels.urn:mrn:signalk:uuid:" + random_uuid()) {
    // The task holds this object's address, so the object must stay where it is and the destructor
    // has to remove the task.
    idle_task_ = platform::add_idle_task([this] { tick(); });
}

HelmServer::~HelmServer() { platform::remove_idle_task(idle_task_); }

PageControl HelmServer::control_of(const Client& c) const {
    if (!gate_.has_pin()) return PageControl::none;
    return c.pin_taken ? PageControl::allowed : PageControl::pin_needed;
}

void HelmServer::send_reply(uint32_t id, const std::string& to, bool ok, const std::string& why, int64_t wait_s) {
    server_->send(id, platform::SendSlot::reply, reply_message(to, ok, why, wait_s));
}

void HelmServer::take(const platform::WebEvent& e) {
    switch (e.kind) {
    case platform::WebEvent::Kind::opened: {
        // A new entry owes all rows and has no state or alarms sent, so a page's first sendings
        // bring it everything.
        Client& c = clients_[e.client];
        c.stream = e.path == STREAM_SOCKET;
        if (!c.stream) return; // the page gets everything at the next sending
        server_->send(e.client, platform::SendSlot::reply, signalk::hello_message(self_context_, platform::clock_now_ms()));
        signalk::subscribe_by_query(c.subscriptions, e.query, self_context_);
        return;
    }
    // The PIN's acceptance goes with the entry; a page that connects again has to give it again.
    case platform::WebEvent::Kind::closed: clients_.erase(e.client); return;
    case platform::WebEvent::Kind::message: {
        auto it = clients_.find(e.client);
        if (it == clients_.end()) return;
        if (it->second.stream) signalk::take_subscription_message(it->second.subscriptions, e.text, self_context_);
        else take_page_message(e.client, it->second, e.text);
        return;
    }
    }
}

void HelmServer::take_page_message(uint32_t id, Client& c, const std::string& text) {
    // Parsing without exceptions gives a discarded value on bad JSON, which is no object and so
    // ends at the next line.
    nlohmann::json m = nlohmann::json::parse(text, nullptr, false);
    if (!m.is_object() || !m.contains("type") || !m["type"].is_string()) return;
    std::string type = m["type"];
    if (type == "pin") {
        // A missing PIN, or one that is no string, is tried as empty text and can count as a wrong
        // one.
        std::string tried = m.contains("pin") && m["pin"].is_string() ? m["pin"].get<std::string>() : "";
        int64_t wait_ms = 0;
        PinVerdict v = gate_.check(tried, platform::real_monotonic_ms(), wait_ms);
        // Rounded up, so a wait still running is not told as 0: 1 ms gives 1 s, 1001 ms gives 2 s.
        int64_t wait_s = (wait_ms + 999) / 1000;
        if (v == PinVerdict::accepted) c.pin_taken = true;
        // Tested before the verdict, because the gate answers refused both for a wrong PIN and for
        // having none.
        if (!gate_.has_pin()) send_reply(id, "pin", false, "this orika takes no PIN: it can only be looked at");
        else if (v == PinVerdict::accepted) send_reply(id, "pin", true);
        else if (v == PinVerdict::too_soon) send_reply(id, "pin", false, "too soon after a wrong PIN", wait_s);
        else send_reply(id, "pin", false, "wrong PIN", wait_s);
        return;
    }
    if (type != "ack" && type != "anchor") return;
    PageControl control = control_of(c);
    if (control != PageControl::allowed) {
        send_reply(id, type, false, control == PageControl::none ? "read only" : "PIN needed");
        return;
    }
    int64_t now = platform::clock_now_ms();
    if (type == "ack") {
        if (m.value("all", false)) {
            alarms::acknowledge_all_alarms(sources_.alarms);
            send_reply(id, type, true);
        } else {
            bool known = m.contains("id") && m["id"].is_number_unsigned() &&
                         alarms::acknowledge_alarm(sources_.alarms, m["id"].get<uint32_t>());
            send_reply(id, type, known, known ? "" : "no such alarm stands");
        }
        return;
    }
    ais::LiveNavigation& live = sources_.live;
    std::string action = m.value("action", "");
    if (action == "weigh") {
        weigh_anchor(live.anchor);
        // Comes after weighing, so that the alarm list is given the watch as it now stands.
        ais::report_anchor_alarm(sources_.alarms, live.anchor, now);
        send_reply(id, type, true);
    } else if (action == "drop") {
        double radius = m.contains("radius_m") && m["radius_m"].is_number() ? m["radius_m"].get<double>()
                                                                            : double(DEFAULT_ANCHOR_RADIUS_M);
        // The anchor is put at the own ship's position, so an old fix could place the watch circle
        // where the vessel no longer is.
        bool current = live.own.has_fix && !ais::own_ship_is_stale(live.own, now);
        if (!current) send_reply(id, type, false, "no current fix to drop the anchor at");
        else if (!(radius >= 1 && radius <= 9999)) send_reply(id, type, false, "the radius is 1 to 9999 m");
        else {
            drop_anchor(live.anchor, live.own.lat, live.own.lon, float(radius), live.settings.anchor_grace_ms);
            send_reply(id, type, true);
        }
    }
}

void HelmServer::send_pages(int64_t now_real_ms) {
    bool beat = now_real_ms - last_heartbeat_ms_ >= HEARTBEAT_MS;
    if (beat) {
        // Counted from this sending, not from when it was due, so a long pause is followed by one
        // heartbeat and not a burst.
        last_heartbeat_ms_ = now_real_ms;
        ++heartbeat_seq_;
    }
    std::string alarms_text;
    // The state texts differ between pages just by their control, so one text per control value
    // serves them.
    std::map<PageControl, std::string> states;
    int64_t now = platform::clock_now_ms();
    for (auto& [id, c] : clients_) {
        if (c.stream) continue;
        if (beat) server_->send(id, platform::SendSlot::heartbeat, heartbeat_message(heartbeat_seq_));
        // A new client's alarms_sent of 0 could equal the list's revision; alarms_ever_sent makes
        // the first list go out even so.
        if (!c.alarms_ever_sent || c.alarms_sent != sources_.alarms.revision) {
            if (alarms_text.empty()) alarms_text = alarms_message(sources_.alarms);
            server_->send(id, platform::SendSlot::alarms, alarms_text);
            c.alarms_sent = sources_.alarms.revision;
            c.alarms_ever_sent = true;
        }
        PageControl control = control_of(c);
        auto state = states.find(control);
        if (state == states.end()) state = states.emplace(control, state_message(sources_, now, control)).first;
        if (state->second != c.state_sent) {
            server_->send(id, platform::SendSlot::state, state->second);
            c.state_sent = state->second;
        }
    }
}

void HelmServer::send_pictures(int64_t now_real_ms) {
    if (now_real_ms - last_look_ms_ < PICTURE_INTERVAL_MS) return;
    last_look_ms_ = now_real_ms;
    // look moves its baseline on, so a change is reported once; each page's owed rows take it in,
    // also when the page cannot be sent a picture yet.
    RowRange changed = watch_.look();
    std::map<std::pair<int, int>, std::string> bands; // made once for the pages owed the same rows
    for (auto& [id, c] : clients_) {
        if (c.stream) continue;
        c.owed.add(changed);
        // While the last picture still waits, the owed rows grow: 10-20 and then 50-60 become
        // 10-60, sent later as one band of the newest screen.
        if (c.owed.empty() || !server_->slot_empty(id, platform::SendSlot::picture)) continue;
        auto key = std::make_pair(c.owed.top, c.owed.bottom);
        auto band = bands.find(key);
        if (band == bands.end()) band = bands.emplace(key, band_message(watch_.screen(), watch_.colours(), c.owed)).first;
        server_->send(id, platform::SendSlot::picture, band->second, true);
        c.owed = RowRange{};
    }
}

void HelmServer::send_streams() {
    std::optional<signalk::Model> model;
    for (auto& [id, c] : clients_) {
        if (!c.stream || !server_->slot_empty(id, platform::SendSlot::stream)) continue;
        // Built at most once a round, and not at all when no stream is ready for more.
        if (!model) model = signalk::model_now(sources_, self_context_);
        // deltas_to_send notes what it returns as sent, so each text has to be handed on.
        for (std::string& delta : signalk::deltas_to_send(c.subscriptions, *model, DELTAS_AT_ONCE))
            server_->send(id, platform::SendSlot::stream, std::move(delta));
    }
}

void HelmServer::tick() {
    for (const platform::WebEvent& e : server_->take_events()) take(e);
    if (clients_.empty()) return;
    int64_t now_real = platform::real_monotonic_ms();
    send_pages(now_real);
    send_pictures(now_real);
    send_streams();
}

std::unique_ptr<HelmServer> start_helm_server(const HelmOptions& options, HelmSources sources, std::string& error) {
    platform::WebServerOptions web;
    web.host = options.host;
    web.port = options.port;
    web.socket_paths = {PAGE_SOCKET, STREAM_SOCKET};
    web.http = answer;
    web.max_clients = MAX_CLIENTS;
    std::unique_ptr<platform::WebServer> server = platform::start_web_server(web, error);
    if (!server) return nullptr;
    return std::make_unique<HelmServer>(options, sources, std::move(server));
}

} // namespace helm
