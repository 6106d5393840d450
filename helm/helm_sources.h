#pragma once
// What the helm view and the Signal K stream read: the session's own parts, as
// the recording screen keeps them, so that nothing is worked out a second time.
#include "alarms/alarm_list.h"
#include "gps/instrument_store.h"
#include "live/live_navigation.h"
#include "route/route_session.h"

namespace helm {

struct HelmSources {
    ais::LiveNavigation& live;  // the own ship, the targets, the anchor (dropped and weighed from the page)
    alarms::AlarmList& alarms;  // acknowledged from the page
    const route::RouteSession& routes;
    const instruments::InstrumentStore& instruments; // depth and heading, as the instrument panel reads them
};

// Longitudes as other programs take them, -180 to 180 (the chart's run 0 to 360).
inline double signed_longitude(double lon) { return lon > 180 ? lon - 360 : lon; }

} // namespace helm
