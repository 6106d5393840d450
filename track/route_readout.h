#pragma once
// The followed route's readout in panel rows 23-28 of the recording screen, as
// overlay text in the route layer: the chart's and the panel's own pixels stay.
#include <cstdint>
#include <optional>

#include "route/route.h"
#include "route/route_following.h"

// Towards the waypoint of steering's leg; no steering: the values are not known
// yet. The arrival time is a clock second (local), when the vessel makes way.
void show_route_readout(const Route& route, int leg, const LegSteering* steering, std::optional<int64_t> eta_seconds);

// The route has ended at its last waypoint.
void show_route_ended(const Route& route);
