#include "chartfiles/coast_crossing.h"

#include <algorithm>
#include <cmath>

namespace chartfiles {

namespace {

struct Box {
    float south, north, west, east;
};

Box box_of(const Position& a, const Position& b) {
    return {std::min(a.lat, b.lat), std::max(a.lat, b.lat), std::min(a.lon, b.lon), std::max(a.lon, b.lon)};
}

Box joined(const Box& a, const Box& b) {
    return {std::min(a.south, b.south), std::max(a.north, b.north), std::min(a.west, b.west),
            std::max(a.east, b.east)};
}

// Both ends beyond one side of the box: the segment cannot reach it.
bool beyond(const Box& box, const CoastRecord& a, const CoastRecord& b) {
    return (a.lat < box.south && b.lat < box.south) || (a.lat > box.north && b.lat > box.north) ||
           (a.lon < box.west && b.lon < box.west) || (a.lon > box.east && b.lon > box.east);
}

// Which side of the line from a to b the point lies on: 1 left, -1 right, 0 on it.
int side(float a_lat, float a_lon, float b_lat, float b_lon, float lat, float lon) {
    const long double cross = ((long double)b_lon - a_lon) * ((long double)lat - a_lat) -
                              ((long double)b_lat - a_lat) * ((long double)lon - a_lon);
    return (cross > 0) - (cross < 0);
}

// The coast segment lies on the leg's line: whether they share more than a
// point, or a single point between the leg's ends. Measured along the leg's
// longer extent.
bool overlaps_between_ends(const Position& p, const Position& q, const CoastRecord& a, const CoastRecord& b) {
    const bool across = std::fabs((long double)q.lon - p.lon) >= std::fabs((long double)q.lat - p.lat);
    const float p0 = across ? p.lon : p.lat, p1 = across ? q.lon : q.lat;
    const float c0 = across ? a.lon : a.lat, c1 = across ? b.lon : b.lat;
    const float leg_low = std::min(p0, p1), leg_high = std::max(p0, p1);
    const float low = std::max(leg_low, std::min(c0, c1)), high = std::min(leg_high, std::max(c0, c1));
    return low < high || (low == high && low > leg_low && low < leg_high);
}

bool leg_meets_segment(const Position& p, const Position& q, const CoastRecord& a, const CoastRecord& b) {
    if (p.lat == q.lat && p.lon == q.lon) return false; // no leg: nothing between its ends
    const int a_side = side(p.lat, p.lon, q.lat, q.lon, a.lat, a.lon);
    const int b_side = side(p.lat, p.lon, q.lat, q.lon, b.lat, b.lon);
    if (a_side == 0 && b_side == 0) return overlaps_between_ends(p, q, a, b);
    if (a_side * b_side > 0) return false;
    // The lines meet in one point, on the coast segment; it lies strictly
    // between the leg's ends when they are strictly on either side of the segment's line.
    const int p_side = side(a.lat, a.lon, b.lat, b.lon, p.lat, p.lon);
    const int q_side = side(a.lat, a.lon, b.lat, b.lon, q.lat, q.lon);
    return p_side * q_side < 0;
}

} // namespace

std::vector<size_t> legs_meeting_coast(std::span<const CoastRecord> coast, std::span<const Position> points) {
    if (points.size() < 2) return {};
    const size_t legs = points.size() - 1;
    std::vector<Box> boxes;
    boxes.reserve(legs);
    for (size_t i = 0; i < legs; ++i) boxes.push_back(box_of(points[i], points[i + 1]));
    Box all = boxes[0];
    for (const Box& b : boxes) all = joined(all, b);

    std::vector<bool> met(legs, false);
    size_t unmet = legs;
    const CoastRecord* previous = nullptr;
    for (const CoastRecord& record : coast) {
        if (record.is_break()) {
            previous = nullptr;
            continue;
        }
        if (previous && !beyond(all, *previous, record)) {
            for (size_t i = 0; i < legs && unmet > 0; ++i) {
                if (met[i] || beyond(boxes[i], *previous, record)) continue;
                if (leg_meets_segment(points[i], points[i + 1], *previous, record)) {
                    met[i] = true;
                    --unmet;
                }
            }
            if (unmet == 0) break;
        }
        previous = &record;
    }
    std::vector<size_t> meeting;
    for (size_t i = 0; i < legs; ++i)
        if (met[i]) meeting.push_back(i);
    return meeting;
}

} // namespace chartfiles
