#pragma once
// Main menu item 1: one GPS fix shown in the left panel and marked on the chart;
// and two panel displays that the track screens share.

#include "chartview/chart_view.h"
#include "gps/serial_port.h"

// Opens the port, waits for one RMC sentence, shows it and marks it on the chart,
// closes the port. A variation in the sentence replaces magnetic_variation.
void show_current_position(const chartview::ChartView& chart, gps::SerialPort& port, float& magnetic_variation);

// The line-character box over rows 7 to 19 of the left panel.
void draw_status_box();

// The notice for a time-out without an RMC sentence.
void show_no_rmc();
