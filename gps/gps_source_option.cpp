#include "gps/gps_source_option.h"

#include "gps/serial_port.h"
#include "platform/display.h"
#include "platform/gps_source/gps_source.h"

bool set_gps_source(gps::SerialPort& port, const std::string& text, std::string& error) {
    platform::GpsSourceAddress a;
    if (!platform::parse_gps_source(text, a, error)) return false;
    port.address = a;
    return true;
}

bool gps_source_is_simulated(const gps::SerialPort& port) {
    return port.address.kind == platform::GpsSourceKind::simulator;
}

void show_gps_source_in_title(const gps::SerialPort& port) {
    if (gps_source_is_simulated(port)) platform::display_set_title_note("SIMULATED GPS - not a real position");
}
