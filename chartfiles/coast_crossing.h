#pragma once
// Which straight legs between positions meet the lines of a coast file. The chart
// projection scales each axis on its own, and that changes no answer to whether
// two straight lines meet, so the test is made in degrees (longitude across,
// latitude up), in long double. A leg meets the coast when it has a point in
// common with one of its segments anywhere but at the leg's own two ends: a
// crossing, a touch of the shore, a run along it. A leg that only ends on a line
// (a waypoint on the shoreline itself) does not meet it there; a waypoint that
// the chart puts on land has its leg cross the shore on the way out.
#include <cstddef>
#include <span>
#include <vector>

#include "chartfiles/coast_record.h"
#include "navmath/course.h"

namespace chartfiles {

// The indexes of the legs (leg i from points[i] to points[i + 1]) that meet a
// line of the records (polylines ended by breaks, as the chart draws them), in
// increasing order. Only the segments within a leg's bounding box are tested
// against it.
std::vector<size_t> legs_meeting_coast(std::span<const CoastRecord> coast, std::span<const Position> points);

} // namespace chartfiles
