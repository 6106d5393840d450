#include "gps/port_failure.h"

#include <cstdio>

#include "gps/serial_driver.h"
#include "platform/program_end.h"

void end_program_port_failure(const gps::SerialPort& port) {
    // The console's message, for a terminal that reads UTF-8, then what went wrong.
    std::fprintf(stderr, "ポートを初期化できません\norika: %s\n", serial_open_error(port));
    platform::end_program(1);
}

void open_gps_port_or_end(gps::SerialPort& port, const chartview::ChartView& chart) {
    if (!serial_open(port, &serial_config, chart)) end_program_port_failure(port);
}
