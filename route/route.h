#pragma once
// A route: named waypoints joined by straight legs, as the voyage planner lays
// them out and as GPX <rte> files carry them. Positions are float degrees,
// latitude north positive, longitude east from 0 to 360 (west w is 360 - w).
#include <string>
#include <vector>

struct Waypoint {
    std::string name; // UTF-8, may be empty
    float lat = 0, lon = 0;
};

struct Route {
    std::string name; // UTF-8, may be empty
    std::vector<Waypoint> points;
};

// What a GPX file may hold and still be read: a route is followed leg by leg and
// listed in the planner's panel, and a name is shown, not stored for its own sake.
constexpr size_t MAX_ROUTE_POINTS = 1000;
constexpr size_t MAX_GPX_NAME_BYTES = 100;
