#pragma once
// The followed route on the recording screen: for the next waypoint its
// magnetic bearing, distance, cross-track error with the side to steer, and the
// arrival time at the present speed, as overlay text in panel rows 23-28 (which
// the recording leaves empty), renewed with the position, and the whole route
// over the chart with its active leg. Every fix that the filter takes (jumps are not) is followed: a
// waypoint reached raises the arrival alarm (the bell once) and makes the next leg active, and the
// route ends at its last waypoint. An autopilot gets RMB, APB and XTE once a
// second, and at an arrival the arrived leg's sentences and the new leg's at once.
// Once the fix is lost (an RMC without a valid fix, or none in time) it is told
// so, with status V, once a second until a fix is followed again.
#include <cstdint>

#include "alarms/alarm_list.h"
#include "chartview/chart_view.h"
#include "route/route_session.h"
#include "track/route_readout.h"

namespace platform {
class NmeaOutput;
}

struct RouteGuidance {
    const chartview::ChartView& chart;
    route::RouteSession* routes = nullptr;     // null: nothing is followed (--classic)
    platform::NmeaOutput* autopilot = nullptr; // null: no --nmea-out
    alarms::AlarmList* alarms = nullptr;       // where the arrival is raised; null: none
    int64_t last_sent_second = -1;             // clock second of the last sentences
    bool fix_lost = false;                     // since lose_fix, until guide_by_fix
    uint32_t activation = 0;                   // the routes' activation drawn
    RouteReadout readout;
};

// The receiver's mode letter of a valid fix as the sentences' mode: a receiver
// older than NMEA 2.3 sends none, and its valid fix counts as autonomous.
char autopilot_mode(const char* rmc_mode);

// Recording starts: the readout of the followed route, before any position.
void start_route_guidance(RouteGuidance& guidance);

// Each pass of the wait for the receiver: a route made active meanwhile (a MOB)
// is drawn with its readout from the start, in place of the one before; with
// none, both leave the screen.
void take_route_changes(RouteGuidance& guidance);

// A fix the filter took: the arrival and the next leg (drawn), and the sentences.
void guide_by_fix(RouteGuidance& guidance, const VesselFix& fix, float variation, char mode, int64_t now_ms);

// The receiver sent an RMC without a valid fix, or nothing in time: the autopilot
// is told at once, unless it has been told this second.
void lose_fix(RouteGuidance& guidance, float variation, int64_t now_ms);

// Each pass of the wait for the receiver: while the fix is lost, the sentences
// that say so, once a second.
void guide_without_fix(RouteGuidance& guidance, float variation, int64_t now_ms);

// A renewed position: the readout of the active leg against it.
void guide_by_renewal(RouteGuidance& guidance, const VesselFix& fix, float variation, int64_t now_ms);

// The chart was drawn anew: the leg over it again, on the new chart; the readout
// stays as it is.
void redraw_route_on_chart(const chartview::ChartView& chart, const route::RouteSession& routes);

// Recording ends: the readout and the leg leave the screen, the arrival the alarms.
void end_route_guidance(const RouteGuidance& guidance);
