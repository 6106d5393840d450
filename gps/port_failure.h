#pragma once
// The end of the program when the GPS port cannot be opened: the message on the
// standard error stream, a plain-words line with the source and the reason, and
// exit status 1.
#include "chartview/chart_view.h"

[[noreturn]] void end_program_port_failure();

// Opens the GPS port with serial_config into serial_handle, or ends the program
// as above; what both GPS screens do first. The simulated receiver circles the
// centre of chart.
void open_gps_port_or_end(const chartview::ChartView& chart);
