#pragma once
// A person overboard, marked with M: where the boat was at the moment of the
// press (reckoned on from the latest fix with its course and speed while that
// is current), written at once to MOB\ in the data folder, raised as the MOB
// alarm, and made the followed route's target as soon as the boat lies outside
// its arrival circle (the bearing to a point the boat stands on says nothing),
// in place of the route followed before, which comes back when the MOB is
// cancelled. M again asks to confirm the cancelling over the status line: Y
// cancels, any other key keeps the mark.
#include <cstdint>
#include <optional>
#include <string>

#include "alarms/alarm_list.h"
#include "chartview/chart_view.h"
#include "gps/serial_port.h"
#include "live/live_navigation.h"
#include "route/route_session.h"
#include "track/record_clock.h"

namespace live {

constexpr const char* MOB_NAME = "MOB"; // of the waypoint and of the route to it

struct MobMark {
    float lat = 0, lon = 0;  // degrees, longitudes east from 0 to 360
    bool has_motion = false; // the boat's course and speed over ground at the mark
    float course = 0, speed = 0;
    int64_t marked_ms = 0;   // by the program's clock, for the time since
    int64_t utc_seconds = 0; // by the record clock
};

// The session's part: it stands from screen to screen until cancelled.
struct ManOverboard {
    std::optional<MobMark> mark;
    bool asking_to_cancel = false;
    bool steering = false;                // the mark is the followed route's target
    Route route_before;                   // followed when the mark was made ...
    RouteProgress progress_before;        // ... and how far
    std::string notice;                   // over the status line until notice_until_ms
    int64_t notice_until_ms = 0;
};

// What the MOB uses of the session.
struct MobParts {
    ManOverboard& mob;
    const ais::LiveNavigation& live; // the recording's latest fix, the AIS targets
    const gps::SerialPort& port;     // the last fix any screen took; the simulator
    route::RouteSession& routes;
    alarms::AlarmList& alarms;
    const track::RecordClock& clock;
    const chartview::ChartView& chart;
    const float& magnetic_variation;
};

struct BoatPosition {
    float lat = 0, lon = 0;
    bool has_motion = false;
    float course = 0, speed = 0; // degrees true, knots
};

// Where the boat is at now_ms: reckoned on from the recording's latest fix while
// that is current and the last fix a screen took, else at the last fix taken,
// without a motion; none before the first.
std::optional<BoatPosition> boat_position(const ais::OwnShip& own, const std::optional<gps::FixPosition>& last_fix,
                                          int64_t now_ms);

// M, and the answer to the question it asks: true when the key was the MOB's.
bool take_mob_key(const MobParts& parts, int key, int64_t now_ms);

// A fix the recording took: the mark becomes the route's target once the boat
// lies outside its arrival circle, unless another route has been made active.
void steer_to_mob_when_off(const MobParts& parts, float lat, float lon);

} // namespace live
