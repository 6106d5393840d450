#pragma once
// The end of the program when the GPS port cannot be opened: the message on the
// standard error stream, a plain-words line with the source and the reason, and
// exit status 1.
#include "chartview/chart_view.h"

namespace gps {
struct SerialPort;
}

[[noreturn]] void end_program_port_failure(const gps::SerialPort& port);

// Opens the GPS port with serial_config, or ends the program as above; what both
// GPS screens do first. The simulated receiver circles the centre of chart.
void open_gps_port_or_end(gps::SerialPort& port, const chartview::ChartView& chart);
