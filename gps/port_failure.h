#pragma once
// A GPS source that cannot be opened never ends the program: the console's
// message "ポートを初期化できません" goes to the standard error stream with a
// plain-words line naming the source and the system's reason, and stands on the
// bottom row of the screen above the source's name until a key is pressed.
#include "chartview/chart_view.h"

namespace gps {
struct SerialPort;
}

// Opens the GPS port with serial_config; what both GPS screens do first. The
// simulated receiver circles the centre of chart. False, after the notice
// above, when it cannot be opened: the screen then returns to the main menu.
bool open_gps_port(gps::SerialPort& port, const chartview::ChartView& chart);
