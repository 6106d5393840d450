/*
 * Serves pages over HTTP and exchanges messages with WebSocket clients, with libwebsockets on a
 * service thread and the program calling in from its own. callback() hands a connection's events
 * to the methods of LwsServer; what clients do becomes WebEvents in events_, followed by
 * idle_wake(), and take_events() collects them. The other way, send() fills a client's Outbox and
 * interrupts the service wait, which leads the service thread through ask_to_write() to
 * write_next(). events_ and outboxes_ are shared under mutex_, while sockets_ stays with the
 * service thread. start() must succeed before the rest is used.
 */
#include "platform/web_server.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <libwebsockets.h>
#include <netinet/in.h>

#include <array>
#include <atomic>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/idle.h"

namespace platform {
namespace {

// While a client is connected the program is woken this often, so that its
// heartbeats and pictures go out however long its own waits are.
constexpr lws_usec_t TICK_US = 250 * LWS_US_PER_MS;
// Most body bytes written in one writable callback: a body of 40000 bytes goes out as 16384, 16384
// and 7232.
constexpr size_t HTTP_CHUNK = 16384;
constexpr unsigned FD_LIMIT = 96; // listening sockets, clients, page loads, the service's own

struct Message {
    std::string framed; // LWS_PRE bytes for the frame's header, then the message
    bool binary = false;
};

// How many messages a slot holds: those of one message are replaced by the next.
constexpr std::array<size_t, SEND_SLOT_COUNT> SLOT_SIZES = {MAX_WAITING_REPLIES, 1, 1, 1, MAX_WAITING_STREAMED, 1};

// What waits for one WebSocket client; guarded by the server's lock.
struct Outbox {
    std::array<std::deque<Message>, SEND_SLOT_COUNT> slots;
    bool overflowed = false; // asked too much: closed at its next write

    // A slot of size 1 is emptied first, so its message always fits. A longer queue that is full
    // drops the new message and marks the client instead: with 8 replies waiting, the ninth sets
    // overflowed.
    void put(SendSlot slot, Message m) {
        std::deque<Message>& s = slots[size_t(slot)];
        size_t size = SLOT_SIZES[size_t(slot)];
        if (size == 1) s.clear();
        if (s.size() < size) s.push_back(std::move(m));
        else overflowed = true;
    }
    bool empty() const {
        for (const auto& s : slots)
            if (!s.empty()) return false;
        return true;
    }
    // The next to write, by the slots' order.
    std::optional<Message> take() {
        // The search starts at the first slot on each call, so a picture goes out only when no
        // reply, alarm, state, heartbeat or stream message waits.
        for (auto& s : slots) {
            if (s.empty()) continue;
            Message m = std::move(s.front());
            s.pop_front();
            return m;
        }
        return std::nullopt;
    }
};

// The server's thread's own record of a connection (user data of the wsi).
struct Connection {
    // libwebsockets provides this memory zeroed and runs no constructor or destructor on it. All
    // zeroes must therefore be a valid fresh state, and the strings are plain pointers that the
    // callbacks delete themselves.
    uint32_t id = 0;
    bool socket = false;
    std::string* received = nullptr; // a WebSocket message in fragments
    std::string* reply = nullptr;    // HTTP: the reply's body still to write
    size_t reply_sent = 0;
};

class LwsServer;

struct Tick {
    lws_sorted_usec_list_t sul{}; // first, so that the list entry leads back to the server; zeroed: not in a list
    LwsServer* server = nullptr;
};

// A header that is absent, or that cannot be copied, gives "". The buffer has one byte more than
// the text because lws_hdr_copy also writes a terminating zero, which the resize then cuts off.
std::string header(struct lws* wsi, lws_token_indexes token) {
    int length = lws_hdr_total_length(wsi, token);
    if (length <= 0) return {};
    std::string text(size_t(length) + 1, '\0');
    int copied = lws_hdr_copy(wsi, text.data(), length + 1, token);
    text.resize(copied > 0 ? size_t(copied) : 0);
    return text;
}

// libwebsockets keeps the arguments split at each "&", so they are joined again here: "a=1" and
// "b=2" become "a=1&b=2". The loop ends at the first index that yields nothing.
std::string query_of(struct lws* wsi) {
    std::string query;
    char part[256];
    for (int n = 0; lws_hdr_copy_fragment(wsi, part, sizeof part, WSI_TOKEN_HTTP_URI_ARGS, n) > 0; ++n) {
        if (!query.empty()) query += '&';
        query += part;
    }
    return query;
}

// How libwebsockets is to listen on a host: it takes an interface's name, and a
// numeric IPv4 address only without IPv6; one it cannot find it would take as
// every address, so only what this machine has now is handed to it.
struct ListenPlace {
    bool found = false;
    bool ipv4_only = false;
    std::string iface; // "" for every address
};

ListenPlace listen_place(const std::string& host) {
    if (host.empty() || host == "::") return {true, false, ""};
    if (host == "0.0.0.0") return {true, true, ""}; // every IPv4 address
    if (host == "localhost") return {true, true, "127.0.0.1"};
    in_addr v4{};
    in6_addr v6{};
    bool is_v4 = inet_pton(AF_INET, host.c_str(), &v4) == 1;
    bool is_v6 = !is_v4 && inet_pton(AF_INET6, host.c_str(), &v6) == 1;
    ifaddrs* all = nullptr;
    if (getifaddrs(&all) != 0) return {};
    bool found = false;
    for (ifaddrs* a = all; a && !found; a = a->ifa_next) {
        // An interface without an address is listed with a null pointer here.
        if (!a->ifa_addr) continue;
        int family = a->ifa_addr->sa_family;
        // Both sides are in network byte order, so they compare without conversion.
        if (is_v4) found = family == AF_INET && reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr.s_addr == v4.s_addr;
        else if (is_v6)
            found = family == AF_INET6 &&
                    std::memcmp(&reinterpret_cast<sockaddr_in6*>(a->ifa_addr)->sin6_addr, &v6, sizeof v6) == 0;
        else found = (family == AF_INET || family == AF_INET6) && host == a->ifa_name;
    }
    freeifaddrs(all);
    return {found, is_v4, host};
}

// The log callback is a plain function with no user pointer, so the text it gathers has to live
// outside the server object.
std::string& log_lines() {
    static std::string lines;
    return lines;
}

// The size is checked before the line is added, so the text may pass 4096 by part of one line and
// then stops growing. The callback stays installed after start(), which makes the bound necessary.
void keep_log_line(int, const char* line) {
    std::string& lines = log_lines();
    if (lines.size() < 4096) lines += line;
}

class LwsServer final : public WebServer {
public:
    explicit LwsServer(WebServerOptions options) : options_(std::move(options)) { tick_.server = this; }

    // The order matters: the flag is set before the wait is interrupted, so the loop sees it on
    // waking, and the thread is joined before the context it uses is destroyed. Callbacks run by
    // that destruction still find the members alive, as this is the destructor's body.
    ~LwsServer() override {
        stopping_ = true;
        if (context_) lws_cancel_service(context_);
        if (thread_.joinable()) thread_.join();
        if (context_) lws_context_destroy(context_);
    }

    bool start(std::string& error) {
        // The first protocol also receives the plain HTTP callbacks. sizeof(Connection) is the
        // memory libwebsockets sets aside for each connection and passes back as user.
        protocols_[0] = {"orika", &LwsServer::callback, sizeof(Connection), 0, 0, nullptr, 0};
        protocols_[1] = {nullptr, nullptr, 0, 0, 0, nullptr, 0};
        lws_context_creation_info info;
        std::memset(&info, 0, sizeof info);
        info.port = options_.port;
        // Must live until the context is made, since info.iface points into its string.
        ListenPlace place = listen_place(options_.host);
        if (!place.found) {
            error = options_.host + " is no address or interface of this machine";
            return false;
        }
        info.iface = place.iface.empty() ? nullptr : place.iface.c_str();
        info.protocols = protocols_;
        // What of() gets back from the context, as the static callback has no this.
        info.user = this;
        info.fd_limit_per_thread = FD_LIMIT;
        info.options = LWS_SERVER_OPTION_VALIDATE_UTF8 | (place.ipv4_only ? LWS_SERVER_OPTION_DISABLE_IPV6 : 0);
        // Cleared so that the reason given below comes from this attempt alone.
        log_lines().clear();
        lws_set_log_level(LLL_ERR, keep_log_line);
        context_ = lws_create_context(&info);
        if (context_) {
            struct lws_vhost* vhost = lws_get_vhost_by_name(context_, "default");
            port_ = vhost ? lws_get_vhost_listen_port(vhost) : options_.port;
        }
        // Without a context port_ is still 0. On failure no thread has been started, and the
        // destructor frees a context that was made.
        if (!context_ || port_ <= 0) {
            std::string why = log_lines();
            while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
            error = "cannot listen on " + (options_.host.empty() ? std::string("every address") : options_.host) +
                    " port " + std::to_string(options_.port) + (why.empty() ? "" : ": " + why);
            return false;
        }
        // Started last, so that context_ and port_ are set before a second thread exists and need
        // no lock. lws_service sleeps until a socket, a timer or lws_cancel_service gives it a
        // reason to return.
        thread_ = std::thread([this] {
            while (!stopping_) lws_service(context_, 0);
        });
        return true;
    }

    // The swap leaves events_ empty and holds the lock only for a moment, so the service thread is
    // not kept waiting while the program works through the events.
    std::vector<WebEvent> take_events() override {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<WebEvent> events;
        events.swap(events_);
        return events;
    }

    // Runs on the program's thread, where lws_write and lws_callback_on_writable must not be
    // called. lws_cancel_service may be, and it brings EVENT_WAIT_CANCELLED to the service thread,
    // which then asks for the writes.
    void send(uint32_t client, SendSlot slot, std::string message, bool binary) override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto it = outboxes_.find(client);
            if (it == outboxes_.end()) return;
            it->second.put(slot, Message{std::string(LWS_PRE, '\0') + message, binary});
        }
        lws_cancel_service(context_);
    }

    // True also for a client that has gone; a send() to it is then dropped. Otherwise a slot
    // empties when write_next() takes its last message.
    bool slot_empty(uint32_t client, SendSlot slot) const override {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = outboxes_.find(client);
        if (it == outboxes_.end()) return true;
        return it->second.slots[size_t(slot)].empty();
    }

    int client_count() const override { return clients_.load(); }
    int port() const override { return port_; }

private:
    static LwsServer& of(struct lws* wsi) {
        return *static_cast<LwsServer*>(lws_context_user(lws_get_context(wsi)));
    }

    // The timer fires once for each scheduling, so it is set again here while clients remain.
    // After the last has gone it lapses, and opened() starts it for the next first client.
    static void ticked(lws_sorted_usec_list_t* sul) {
        LwsServer& s = *reinterpret_cast<Tick*>(sul)->server;
        idle_wake();
        if (s.clients_ > 0) lws_sul_schedule(s.context_, 0, &s.tick_.sul, &LwsServer::ticked, TICK_US);
    }

    // The event is in the list before the wake, so the woken program finds it, and the lock is
    // already released by then.
    void post(WebEvent event) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            events_.push_back(std::move(event));
        }
        idle_wake();
    }

    // Decides before the handshake is completed, so a refused client gets no id, outbox or event.
    // The path has to match one of socket_paths exactly.
    bool accepts_socket(struct lws* wsi) const {
        if (clients_ >= options_.max_clients) return false;
        std::string path = header(wsi, WSI_TOKEN_GET_URI);
        for (const std::string& p : options_.socket_paths)
            if (p == path) return true;
        return false;
    }

    // Ids count up from 1, so 0 never names a client. The outbox must exist before the opened
    // event is posted: the program may answer at once, and send() drops messages for an id without
    // an outbox.
    void opened(struct lws* wsi, Connection& c) {
        c.id = ++last_id_;
        c.socket = true;
        c.received = new std::string;
        sockets_[c.id] = wsi;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            outboxes_[c.id] = Outbox{};
        }
        // The old count is tested: only going from 0 to 1 starts the timer.
        if (clients_++ == 0) lws_sul_schedule(context_, 0, &tick_.sul, &LwsServer::ticked, TICK_US);
        post({WebEvent::Kind::opened, c.id, header(wsi, WSI_TOKEN_GET_URI), query_of(wsi), {}});
    }

    // Undoes opened(). Clearing c.socket keeps a second call from lowering the count again, and
    // erasing the sockets_ entry keeps ask_to_write() from using a wsi that is gone.
    void closed(Connection& c) {
        delete c.received;
        c.received = nullptr;
        if (!c.socket) return;
        c.socket = false;
        sockets_.erase(c.id);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            outboxes_.erase(c.id);
        }
        --clients_;
        post({WebEvent::Kind::closed, c.id, {}, {}, {}});
    }

    // False: close the connection.
    bool received(struct lws* wsi, Connection& c, const void* in, size_t len) {
        // Checked before the bytes are kept: with 4000 held, another 100 would make 4100, over
        // 4096, and the connection is closed.
        if (c.received->size() + len > MAX_RECEIVED_MESSAGE) return false;
        c.received->append(static_cast<const char*>(in), len);
        // A message may come in several frames, and a frame in several calls; it is whole only in
        // the last frame with none of its bytes outstanding.
        if (!lws_is_final_fragment(wsi) || lws_remaining_packet_payload(wsi) > 0) return true;
        post({WebEvent::Kind::message, c.id, {}, {}, std::move(*c.received)});
        c.received->clear();
        return true;
    }

    // One message a call, as libwebsockets asks; false: close the connection.
    bool write_next(struct lws* wsi, const Connection& c) {
        std::optional<Message> m;
        bool more = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto it = outboxes_.find(c.id);
            if (it == outboxes_.end()) return true;
            if (it->second.overflowed) return false;
            // The message is moved out under the lock and written after it, so send() never waits
            // for the network and cannot replace a message being written.
            m = it->second.take();
            more = !it->second.empty();
        }
        if (m) {
            size_t length = m->framed.size() - LWS_PRE;
            auto* bytes = reinterpret_cast<unsigned char*>(m->framed.data()) + LWS_PRE;
            if (lws_write(wsi, bytes, length, m->binary ? LWS_WRITE_BINARY : LWS_WRITE_TEXT) < int(length))
                return false;
        }
        // A writable callback comes once per request, so the rest would stay in the outbox if it
        // were not asked for again.
        if (more) lws_callback_on_writable(wsi);
        return true;
    }

    // Runs on the service thread, woken by send(). An overflowed client is asked for too, since
    // write_next() is where it gets closed.
    void ask_to_write() {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& [id, box] : outboxes_) {
            if (box.empty() && !box.overflowed) continue;
            auto it = sockets_.find(id);
            if (it != sockets_.end()) lws_callback_on_writable(it->second);
        }
    }

    // False: close the connection.
    bool answer_http(struct lws* wsi, Connection& c, const char* uri) {
        // Without a responder the default reply is used: status 404 and an empty body.
        HttpReply r = options_.http ? options_.http(uri, header(wsi, WSI_TOKEN_HOST)) : HttpReply{};
        if (r.content_type.empty()) r.content_type = "text/plain; charset=utf-8";
        unsigned char head[LWS_PRE + 1024];
        unsigned char *start = head + LWS_PRE, *p = start, *end = head + sizeof head - 1;
        // These calls return nonzero when the 1024 bytes for the headers run out. The body's size
        // becomes the Content-Length, so write_http() must send exactly that many bytes.
        if (lws_add_http_common_headers(wsi, unsigned(r.status), r.content_type.c_str(), r.body.size(), &p, end))
            return false;
        static const char NO_STORE[] = "no-store";
        if (lws_add_http_header_by_token(wsi, WSI_TOKEN_HTTP_CACHE_CONTROL,
                                         reinterpret_cast<const unsigned char*>(NO_STORE), int(sizeof NO_STORE - 1),
                                         &p, end))
            return false;
        if (lws_finalize_write_http_header(wsi, start, &p, end)) return false;
        delete c.reply;
        // Only the headers are written in this callback. The body is kept on the connection, as r
        // ends with this call, and goes out piece by piece from write_http().
        c.reply = new std::string(std::string(LWS_PRE, '\0') + r.body);
        c.reply_sent = 0;
        lws_callback_on_writable(wsi);
        return true;
    }

    // False: the transaction is over and the connection to be closed.
    bool write_http(struct lws* wsi, Connection& c) {
        if (!c.reply) return true;
        size_t total = c.reply->size() - LWS_PRE;
        size_t n = std::min(HTTP_CHUNK, total - c.reply_sent);
        // An empty body is last at once: total and n are both 0, and a final write of no bytes
        // ends the reply.
        bool last = c.reply_sent + n == total;
        // The chunk is written where the header room before it lies, which libwebsockets may use.
        std::string chunk(LWS_PRE, '\0');
        chunk.append(*c.reply, LWS_PRE + c.reply_sent, n);
        auto* bytes = reinterpret_cast<unsigned char*>(chunk.data()) + LWS_PRE;
        if (lws_write(wsi, bytes, n, last ? LWS_WRITE_HTTP_FINAL : LWS_WRITE_HTTP) < int(n)) return false;
        c.reply_sent += n;
        if (!last) {
            lws_callback_on_writable(wsi);
            return true;
        }
        delete c.reply;
        c.reply = nullptr;
        // Zero means that the connection is kept for another request, so the reply has to be freed
        // and cleared by now.
        return lws_http_transaction_completed(wsi) == 0;
    }

    // The one entry from libwebsockets, on the service thread. A nonzero result refuses or closes
    // the connection, which is how the methods' false is passed on.
    static int callback(struct lws* wsi, enum lws_callback_reasons reason, void* user, void* in, size_t len) {
        auto* c = static_cast<Connection*>(user);
        switch (reason) {
        case LWS_CALLBACK_FILTER_PROTOCOL_CONNECTION: return of(wsi).accepts_socket(wsi) ? 0 : 1;
        case LWS_CALLBACK_ESTABLISHED: of(wsi).opened(wsi, *c); return 0;
        case LWS_CALLBACK_CLOSED: of(wsi).closed(*c); return 0;
        case LWS_CALLBACK_RECEIVE: return of(wsi).received(wsi, *c, in, len) ? 0 : -1;
        case LWS_CALLBACK_SERVER_WRITEABLE: return of(wsi).write_next(wsi, *c) ? 0 : -1;
        // Concerns the whole context and not one client, so c is left alone here.
        case LWS_CALLBACK_EVENT_WAIT_CANCELLED: of(wsi).ask_to_write(); return 0;
        case LWS_CALLBACK_HTTP: return of(wsi).answer_http(wsi, *c, static_cast<const char*>(in)) ? 0 : 1;
        case LWS_CALLBACK_HTTP_WRITEABLE: return of(wsi).write_http(wsi, *c) ? 0 : -1;
        // The connection may end halfway through a reply, which is then still held; c can be null
        // if it never got its memory.
        case LWS_CALLBACK_CLOSED_HTTP:
            if (c) {
                delete c->reply;
                c->reply = nullptr;
            }
            return 0;
        default: return lws_callback_http_dummy(wsi, reason, user, in, len);
        }
    }

    WebServerOptions options_;
    lws_protocols protocols_[2] = {};
    struct lws_context* context_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    int port_ = 0;
    Tick tick_;
    // The server's thread's own.
    uint32_t last_id_ = 0;
    // Used without a lock, so only callbacks may touch it.
    std::map<uint32_t, struct lws*> sockets_;
    // Shared with the program's thread.
    mutable std::mutex mutex_;
    std::map<uint32_t, Outbox> outboxes_;
    std::vector<WebEvent> events_;
    // Changed on the service thread and read by the program's through client_count(), hence
    // atomic.
    std::atomic<int> clients_{0};
};

} // namespace

// If start() fails the server is destroyed here, which its destructor allows for: the context may
// be null and the thread never started.
std::unique_ptr<WebServer> start_web_server(const WebServerOptions& options, std::string& error) {
    auto server = std::make_unique<LwsServer>(options);
    if (!server->start(error)) return nullptr;
    return server;
}

} // namespace platform
