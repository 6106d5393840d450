#pragma once
// The routes of a run: the one the planner laid out or loaded last, and the one
// the recording screen follows.
#include <cstdint>
#include <optional>

#include "route/route.h"
#include "route/route_following.h"

namespace route {

struct RouteSession {
    Route planned;         // no points: none laid out or loaded yet
    Route active;          // no points: no route is followed
    RouteProgress progress; // of the active route
    float arrival_radius_nm = DEFAULT_ARRIVAL_RADIUS_NM;
    // The active leg against the last renewed position, and the arrival time
    // (a clock second) at its speed; none before the first renewal.
    std::optional<LegSteering> steering;
    std::optional<int64_t> eta_seconds;
    // Counts the routes made active, so that a screen following one sees it
    // replaced while it runs (a MOB).
    uint32_t activations = 0;
};

// Makes the route the followed one, from its first leg.
inline void activate_route(RouteSession& routes, const Route& route) {
    routes.active = route;
    routes.progress = RouteProgress{};
    routes.steering.reset();
    routes.eta_seconds.reset();
    ++routes.activations;
}

// No route is followed any more.
inline void stop_following(RouteSession& routes) { activate_route(routes, Route{}); }

inline bool route_followed(const RouteSession& routes) {
    return routes.active.points.size() >= 2 && !routes.progress.ended;
}

} // namespace route
