#pragma once
// Main menu item 2: the track recording screen. Asks for the log name and the
// interval, then records the receiver's filtered positions into "GPSLG\" until
// Escape, drawing the track on the chart and warning inside danger circles.
#include "alarms/alarm_list.h"
#include "chartfiles/additional_files.h"
#include "chartview/chart_view.h"
#include "gps/serial_port.h"
#include "platform/framebuffer.h"
#include "platform/nmea_output.h"
#include "route/route_session.h"
#include "track/record_clock.h"
#include "track/recording_companion.h"
#include "track/ship_marker.h"
#include "track/track_writer.h"

// What a recording reads and keeps of the run.
struct RecordingContext {
    const chartview::ChartView& chart;
    const chartfiles::DangerTable& dangers;
    gps::SerialPort& port;
    track::ShipMarker& ship_marker;
    track::TrackWriterState& writer;
    float& magnetic_variation; // replaced by the receiver's value when a sentence has one
    route::RouteSession* routes = nullptr;     // the followed route's; null: none (--classic)
    platform::NmeaOutput* autopilot = nullptr; // where RMB, APB and XTE go; null: nowhere
    RecordingCompanion* companion = nullptr; // live navigation; none with --classic
    alarms::AlarmList* alarms = nullptr;     // what the watches raise; none with --classic
    const track::RecordClock* clock = nullptr; // the time of the records and the panel; null: the machine's
};

void record_track(const RecordingContext& run);

// The recorded track on the chart (a white line through the renewed positions).
constexpr int RECORDED_TRACK_COLOUR = platform::palette::WHITE;
