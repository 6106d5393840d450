#pragma once
// The live navigation's alarms in words (the top line shows them, see
// alarms/alarm_announcer.h), notices over the header line, and the anchor
// prompt over the status line (row 29).
#include <string>

#include "ais/anchor_watch.h"
#include "live/collision_watch.h"
#include "platform/overlay.h"

namespace ais {

// At most 58 columns, the top line's width.
std::string collision_warning_text(const TargetApproach& approach);
std::string anchor_warning_text(const AnchorWatch& watch, float distance_m);
// As shown, 40 columns.
std::string radius_prompt_text(const std::string& digits);

// A passing notice, no alarm, over the header line: the text centred between the
// title's stars, in the header's colours on blue.
void show_header_notice(platform::OverlayPlane& plane, const std::string& text);
void show_status_prompt(platform::OverlayPlane& plane, const std::string& text);

} // namespace ais
