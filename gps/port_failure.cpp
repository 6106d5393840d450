#include "gps/port_failure.h"

#include <cstdio>

#include "gps/serial_driver.h"
#include "platform/program_end.h"

void end_program_port_failure() {
    // The console's message, for a terminal that reads UTF-8, then what went wrong.
    std::fprintf(stderr, "ポートを初期化できません\norika: %s\n", serial_open_error());
    platform::end_program(1);
}

void open_gps_port_or_end(const chartview::ChartView& chart) {
    serial_handle = serial_open(&serial_config, chart);
    if (!serial_handle) end_program_port_failure();
}
