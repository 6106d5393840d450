#pragma once
// An HTTP and WebSocket server (libwebsockets) for pages and programs on the
// boat's network. It runs on a thread of its own that sleeps in the system's
// poll until a connection has something, and wakes the program's idle wait when
// a client has said something (and a few times a second while any is connected,
// so that the program can send the time-driven things: heartbeats, pictures).
// The program talks to it from its own thread only through this interface.
//
// Each client's send queue is a few slots, each holding one message that the
// next one put there replaces while it still waits, so that a slow client loses
// old pictures and states, never the latest; only the replies to what a client
// asked and a stream's messages wait in order, a bounded number: a client whose
// replies overflow is closed, and a stream is filled only once it has drained.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct HttpReply {
    int status = 404;
    std::string content_type; // e.g. "text/html; charset=utf-8"
    std::string body;
};

// Answers a GET of path ("/", "/signalk") on the server's own thread, so it may
// use only what it was given; host: the request's Host header ("" without one).
using HttpResponder = std::function<HttpReply(std::string_view path, std::string_view host)>;

struct WebServerOptions {
    std::string host; // a numeric address of this machine, "localhost", or "" for every interface
    int port = 0;     // 0: one the system picks (tests)
    std::vector<std::string> socket_paths; // the paths that take WebSocket connections
    HttpResponder http;
    int max_clients = 16; // WebSocket connections at once; more are refused
};

// Written in this order when several wait.
enum class SendSlot : uint8_t { reply, alarms, state, heartbeat, stream, picture };
constexpr int SEND_SLOT_COUNT = 6;
constexpr size_t MAX_WAITING_REPLIES = 8;     // more, and the client that asked so much is closed
constexpr size_t MAX_WAITING_STREAMED = 512;  // likewise
constexpr size_t MAX_RECEIVED_MESSAGE = 4096; // bytes; a longer one closes the connection

struct WebEvent {
    enum class Kind : uint8_t { opened, message, closed };
    Kind kind = Kind::opened;
    uint32_t client = 0; // one for each connection, never used again in the run
    std::string path;    // opened: the path asked for, e.g. "/signalk/v1/stream"
    std::string query;   // opened: the arguments, e.g. "subscribe=all"
    std::string text;    // message
};

class WebServer {
public:
    virtual ~WebServer() = default;
    // What has happened since the last call, in order.
    virtual std::vector<WebEvent> take_events() = 0;
    // Puts a message in one of the client's slots (in order, for replies); a
    // client that has gone is passed over.
    virtual void send(uint32_t client, SendSlot slot, std::string message, bool binary = false) = 0;
    // Whether nothing waits in the slot (what was there has gone to the system).
    virtual bool slot_empty(uint32_t client, SendSlot slot) const = 0;
    virtual int client_count() const = 0;
    // The port listened on (the system's choice when 0 was asked).
    virtual int port() const = 0;
};

// Listens and starts the server's thread; null with the reason in error.
std::unique_ptr<WebServer> start_web_server(const WebServerOptions& options, std::string& error);

} // namespace platform
