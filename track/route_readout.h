#pragma once
// The followed route's readout in panel rows 23-28 of the recording screen, as
// overlay text in the route layer: the chart's and the panel's own pixels stay.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "route/route.h"
#include "route/route_following.h"

// The rows as they stand in the layer: a row is painted only when its text
// changes, since glyphs are most of a renewal's route work. Forget them when the
// layer is cleared.
struct RouteReadout {
    std::array<std::string, 6> rows;
    void forget() { rows = {}; }
};

// Towards the waypoint of steering's leg; no steering: the values are not known
// yet. The arrival time is a clock second (local), when the vessel makes way.
void show_route_readout(RouteReadout& shown, const Route& route, int leg, const LegSteering* steering, std::optional<int64_t> eta_seconds);

// The route has ended at its last waypoint.
void show_route_ended(RouteReadout& shown, const Route& route);
