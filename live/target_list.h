#pragma once
// The target list over the left panel (columns 1 to 20, rows 1 to 28), nearest
// first: name or MMSI and the age of its position, then range, bearing and
// speed, then CPA and TCPA.
#include <string>
#include <vector>

#include "live/collision_watch.h"
#include "platform/overlay.h"

namespace ais {

constexpr int LIST_ROWS_PER_TARGET = 3;

// The three lines of one target, each 20 columns (code page 932).
std::vector<std::string> target_list_lines(const TargetApproach& approach);

void draw_target_list(platform::OverlayPlane& plane, const std::vector<TargetApproach>& approaches);

} // namespace ais
