#pragma once
// The live navigation's alarms in words (the top line shows them, see
// alarms/alarm_announcer.h), notices over the header line, and the anchor's and
// the MOB's prompts and notices over the status line (row 29).
#include <cstdint>
#include <optional>
#include <string>

#include "ais/anchor_watch.h"
#include "live/collision_watch.h"
#include "navmath/course.h"
#include "platform/overlay.h"

namespace ais {

// At most 58 columns, the top line's width.
std::string collision_warning_text(const TargetApproach& approach);
std::string anchor_warning_text(const AnchorWatch& watch, float distance_m);
// A person overboard at a position (degrees), marked at a time of day, or sent
// by an AIS device (kind: "SART", "MOB", "EPIRB") that has given its position or not.
std::string mob_warning_text(const std::string& time_of_day, float lat, float lon);
std::string distress_warning_text(const char* kind, uint32_t mmsi, std::optional<Position> at);
// As shown, 40 columns.
std::string radius_prompt_text(const std::string& digits);
std::string status_notice_text(const std::string& words);

// A passing notice, no alarm, over the header line: the text centred between the
// title's stars, in the header's colours on blue.
void show_header_notice(platform::OverlayPlane& plane, const std::string& text);
void show_status_prompt(platform::OverlayPlane& plane, const std::string& text);

} // namespace ais
