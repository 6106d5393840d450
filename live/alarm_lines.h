#pragma once
// The alarms' words over the header line (row 1 from column 22, where the
// recording screen's title stands, which shows again once they are cleared) and
// the anchor prompt over the status line (row 29); notices over the header too.
#include <string>

#include "ais/anchor_watch.h"
#include "live/collision_watch.h"
#include "platform/overlay.h"

namespace ais {

// Texts as shown, 58 columns (the header line's width).
std::string collision_warning_text(const TargetApproach& approach);
std::string anchor_warning_text(const AnchorWatch& watch, float distance_m);
std::string radius_prompt_text(const std::string& digits);

void show_header_warning(platform::OverlayPlane& plane, const std::string& text);
// A passing notice, no alarm, over the header line: the text centred between the
// title's stars, in the header's colours on blue.
void show_header_notice(platform::OverlayPlane& plane, const std::string& text);
void show_status_prompt(platform::OverlayPlane& plane, const std::string& text);

} // namespace ais
