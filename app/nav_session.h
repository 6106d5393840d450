#pragma once
// What lives for the whole run, owned by the main loop and handed to each screen:
// the chart view, the GPS port, the magnetic variation, and the state each
// subsystem keeps from one screen to the next.
#include <memory>

#include "alarms/alarm_list.h"
#include "chartfiles/additional_files.h"
#include "chartfiles/coast_cache.h"
#include "chartview/chart_view.h"
#include "gps/instrument_store.h"
#include "gps/serial_port.h"
#include "helm/helm_server.h"
#include "platform/nmea_output.h"
#include "live/live_navigation.h"
#include "live/mob_mark.h"
#include "planner/route_panel.h"
#include "route/route_session.h"
#include "track/log_file_list.h"
#include "track/record_clock.h"
#include "track/ship_marker.h"
#include "track/track_writer.h"

struct NavSession {
    chartview::ChartView chart;
    gps::SerialPort gps_port; // the source chosen with --gps
    // Degrees, east positive; -6.0 at start, replaced by the receiver's value.
    float magnetic_variation = -6.0f;
    chartfiles::DangerTable dangers;    // of the last complete chart drawing
    chartfiles::CoastCache coast_cache; // the coast and line files, parsed
    track::ShipMarker ship_marker;      // shared by recording and recall
    track::TrackWriterState track_writer;
    track::RecallSelection recall_selection;
    planner::RoutePanel route_panel;
    route::RouteSession routes;
    std::unique_ptr<platform::NmeaOutput> autopilot; // --nmea-out; null: none
    bool classic = false;      // --classic: the described screens only, none of the additions
    ais::LiveNavigation live;  // own ship, AIS and anchor watch on the recording screen
    alarms::AlarmList alarms;  // every alarm that stands, whatever raised it
    instruments::InstrumentStore instruments; // the instruments' latest values, from every source
    std::unique_ptr<helm::HelmServer> helm; // --serve; null: none
    track::RecordClock record_clock; // the records' time: the machine's, or the receiver's (--time gps)
    live::ManOverboard mob;          // the MOB marked with M, until cancelled
};
