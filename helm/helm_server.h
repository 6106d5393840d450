#pragma once
// The server of --serve: the helm page (GET /) and its WebSocket (/helm), and
// the Signal K discovery (GET /signalk) and stream (/signalk/v1/stream). It
// works at the program's idle waits: it takes what the clients said, and sends
// each page the heartbeat every second, the state and the alarms when they
// change, and the rows of the screen that changed, at most five times a second;
// each stream its deltas. With nobody connected it does nothing at all.
//
// A page may change state only with --serve-pin, once its PIN was taken:
// acknowledge alarms, drop and weigh the anchor. Page messages:
//   {"type":"pin","pin":"1234"}
//   {"type":"ack","id":3}   {"type":"ack","all":true}
//   {"type":"anchor","action":"drop","radius_m":50}   {"type":"anchor","action":"weigh"}
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "helm/helm_messages.h"
#include "helm/helm_sources.h"
#include "helm/pin_gate.h"
#include "helm/screen_bands.h"
#include "helm/signalk.h"
#include "platform/web_server.h"

namespace helm {

struct HelmOptions {
    std::string host; // "" for every address
    int port = 8080;
    std::string pin;  // "" : the page can only look
};

constexpr int MAX_CLIENTS = 16;
constexpr int64_t HEARTBEAT_MS = 1000;
constexpr int64_t PICTURE_INTERVAL_MS = 200;
constexpr size_t DELTAS_AT_ONCE = 256;

class HelmServer {
public:
    HelmServer(const HelmOptions& options, HelmSources sources, std::unique_ptr<platform::WebServer> server);
    ~HelmServer();
    HelmServer(const HelmServer&) = delete;
    HelmServer& operator=(const HelmServer&) = delete;

    int port() const { return server_->port(); }
    // The idle wait's work.
    void tick();

private:
    struct Client {
        bool stream = false; // Signal K; else a page
        // A page's:
        bool pin_taken = false;
        RowRange owed = all_rows(); // rows it has not been sent since they changed
        std::string state_sent;
        uint64_t alarms_sent = 0;
        bool alarms_ever_sent = false;
        // A stream's:
        signalk::StreamClient subscriptions;
    };

    void take(const platform::WebEvent& event);
    void take_page_message(uint32_t id, Client& c, const std::string& text);
    void send_reply(uint32_t id, const std::string& to, bool ok, const std::string& why = "", int64_t wait_s = 0);
    PageControl control_of(const Client& c) const;
    void send_pages(int64_t now_real_ms);
    void send_pictures(int64_t now_real_ms);
    void send_streams();

    HelmSources sources_;
    PinGate gate_;
    std::unique_ptr<platform::WebServer> server_;
    std::string self_context_;
    std::map<uint32_t, Client> clients_;
    ScreenWatch watch_;
    int64_t last_heartbeat_ms_ = 0, last_look_ms_ = 0;
    uint64_t heartbeat_seq_ = 0;
    int idle_task_ = 0;
};

// Listens on options' address and port; null with the reason.
std::unique_ptr<HelmServer> start_helm_server(const HelmOptions& options, HelmSources sources, std::string& error);

} // namespace helm
