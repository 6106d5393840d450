#pragma once
// The AIS targets on the chart where dead reckoning puts them: a triangle along
// the course with a 6-minute vector for each vessel, red when close, filled
// until the target is lost, hollow then; a diamond for an aid to navigation.
#include <vector>

#include "chartview/chart_view.h"
#include "live/collision_watch.h"
#include "platform/overlay.h"

namespace ais {

void draw_targets(platform::OverlayPlane& plane, const chartview::ChartView& chart,
                  const std::vector<TargetApproach>& approaches);

} // namespace ais
