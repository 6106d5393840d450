#pragma once
// The danger circles of the chart's additional files, tested at every renewed
// position of a recording; the header line warns while the ship is inside one.
#include "alarms/alarm_list.h"
#include "chartfiles/additional_files.h"
#include "chartview/chart_view.h"
#include "navmath/course.h"

// Whether (lat, lon) lies strictly inside the circle: the east-west difference is
// scaled with the chart's centre latitude, and radii are degrees of latitude.
bool inside_danger_circle(const chartview::ChartView& chart, float circle_lat, float circle_lon, float radius, float lat,
                          float lon);

// Whether the straight leg comes strictly inside the circle anywhere, its ends
// included: its point nearest the centre, measured as inside_danger_circle
// measures, is nearer than the radius.
bool leg_passes_danger_circle(const chartview::ChartView& chart, float circle_lat, float circle_lon, float radius,
                              const Position& from, const Position& to);

// 1 when the position lies inside at least one circle of the table: the warning
// title and the bell; else 0 and the recording title.
int check_danger_points(const chartview::ChartView& chart, const chartfiles::DangerTable& dangers, float lat, float lon);

// The alarm list's danger alarm stands while the ship is inside a circle; the
// screen warns and rings itself.
void report_danger_alarm(alarms::AlarmList& list, bool inside, int64_t now_ms);

// The header line of the recording screen.
void show_recording_title();
