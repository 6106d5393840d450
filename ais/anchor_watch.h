#pragma once
// The anchor watch: the anchor is dropped at a position with a swinging radius;
// renewed positions outside the circle for longer than a grace period set off the
// alarm, which stands until a position inside (its acknowledgement is the alarm
// list's). A fix back inside during the grace period cancels the countdown, so
// one stray fix never wakes the crew.
#include <cstdint>

constexpr float DEFAULT_ANCHOR_RADIUS_M = 50.0f;
constexpr int64_t DEFAULT_ANCHOR_GRACE_MS = 30000;

enum class AnchorState : uint8_t {
    off,           // no anchor down
    inside,        // the last position lay within the circle
    outside,       // outside since outside_since_ms, the grace period running
    alarm,         // outside for longer than the grace period: the alarm stands
};

struct AnchorWatch {
    AnchorState state = AnchorState::off;
    float lat = 0, lon = 0;     // the anchor, degrees (longitude 0 to 360)
    float radius_m = DEFAULT_ANCHOR_RADIUS_M;
    int64_t grace_ms = DEFAULT_ANCHOR_GRACE_MS;
    int64_t outside_since_ms = 0;
    float distance_m = 0;  // from the anchor at the last update
    float bearing_deg = 0; // true, from that position to the anchor
};

void drop_anchor(AnchorWatch& watch, float lat, float lon, float radius_m, int64_t grace_ms);
void weigh_anchor(AnchorWatch& watch);

// A renewed position at now_ms; returns the new state. The alarm lasts until a
// position inside the circle ends it; a later drift raises it again.
AnchorState update_anchor_watch(AnchorWatch& watch, float lat, float lon, int64_t now_ms);

// Metres from the anchor to a position, on the plane tangent at the anchor.
float distance_from_anchor_m(const AnchorWatch& watch, float lat, float lon);
// The true bearing from a position to the anchor on the same plane, 0 <= b < 360
// (0 at the anchor itself).
float bearing_to_anchor(const AnchorWatch& watch, float lat, float lon);
