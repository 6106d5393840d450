#pragma once
// The Signal K 1.7 streaming API over the live state: the discovery document,
// the hello, subscriptions (subscribe=none|self|all and subscribe/unsubscribe
// messages) and deltas in SI units. The own ship is vessels.self; each AIS
// vessel is vessels.urn:mrn:imo:mmsi:NNNNNNNNN and each aid to navigation
// aton.urn:mrn:imo:mmsi:NNNNNNNNN (where the schema keeps them); every alarm of
// the list is a notification, cleared by a null value. Every value comes from
// one source, orika itself (which keeps no record of the receivers' talkers).
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "helm/helm_sources.h"

namespace helm::signalk {

constexpr const char* SPEC_VERSION = "1.7.0";

// GET /signalk; host: the request's Host header, which the endpoints' URLs name.
std::string discovery_document(std::string_view host);
std::string hello_message(const std::string& self_context, int64_t now_ms);

struct ModelValue {
    nlohmann::json value;
    int64_t time_ms = 0;   // the update's timestamp (program clock)
    uint64_t identity = 0; // an alarm's id: the same words raised anew are a new value
    bool operator==(const ModelValue& o) const { return value == o.value && identity == o.identity; }
};
// Context -> path -> value.
using Model = std::map<std::string, std::map<std::string, ModelValue>>;

// Everything the stream can tell now.
Model model_now(const HelmSources& sources, const std::string& self_context);

struct Subscription {
    std::string context; // "*", "vessels.*", or one context
    std::string path;    // "*", "navigation.*", or one path
};

struct StreamClient {
    std::vector<Subscription> subscriptions;
    Model sent; // what it has been told, of what it subscribed to
};

// From the stream's query: subscribe=none, self (also without the argument) or all.
void subscribe_by_query(StreamClient& client, std::string_view query, const std::string& self_context);

// A subscribe or unsubscribe message; false for anything else.
bool take_subscription_message(StreamClient& client, std::string_view text, const std::string& self_context);

// The deltas that bring the client up to date, one per context, at most limit
// (the rest at the next call); what it no longer matches is forgotten.
std::vector<std::string> deltas_to_send(StreamClient& client, const Model& now, size_t limit);

} // namespace helm::signalk
