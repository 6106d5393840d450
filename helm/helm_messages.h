#pragma once
// The helm page's messages, JSON text over its WebSocket: the state the
// readouts show, the alarms that stand, the heartbeat, and the replies.
//   {"type":"state","palette":"night","colours":[...],"fix":{...},"route":{...},"anchor":{...},"control":"..."}
//   {"type":"alarms","alarms":[{"id":3,"kind":"collision","text":"...","since":"12:00:25","acknowledged":false}]}
//   {"type":"heartbeat","seq":17}
//   {"type":"reply","to":"pin","ok":false,"why":"wrong PIN","wait_s":2}
// Pictures of the screen go as binary messages (helm/screen_bands.h).
#include <cstdint>
#include <string>

#include "helm/helm_sources.h"

namespace helm {

// What a page may change: nothing (no --serve-pin), only once its PIN was
// taken, or (the PIN taken) everything a page may.
enum class PageControl { none, pin_needed, allowed };

std::string state_message(const HelmSources& sources, int64_t now_ms, PageControl control);
std::string alarms_message(const alarms::AlarmList& list);
std::string heartbeat_message(uint64_t seq);
// wait_s: 0 for none.
std::string reply_message(const std::string& to, bool ok, const std::string& why = "", int64_t wait_s = 0);

} // namespace helm
