/*
 * Applies the source and bit rate options to a serial port record, loads a capture file when it is
 * first wanted and marks the screen for simulated positions. The address kind stored by
 * set_gps_source decides what the other functions do, so the source has to be chosen before them.
 */
#include "gps/gps_source_option.h"

#include "gps/serial_port.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/framebuffer.h"
#include "platform/gps_source/gps_source.h"
#include "platform/overlay.h"

bool set_gps_source(gps::SerialPort& port, const std::string& text, std::string& error) {
    // Parsed into a local, so that a refused text leaves the port's former source in place.
    platform::GpsSourceAddress a;
    if (!platform::parse_gps_source(text, a, error)) return false;
    port.address = a;
    // Without this, chosen_capture_tape would go on returning the former file's tape, as it loads
    // only when there is none.
    port.tape.reset();
    return true;
}

bool set_serial_baud(gps::SerialPort& port, long baud, const std::string& option, std::string& error) {
    if (port.address.kind != platform::GpsSourceKind::serial_device) {
        error = option + " is the bit rate of a serial device, and '" + port.address.text + "' is none";
        return false;
    }
    port.baud = baud;
    return true;
}

platform::CaptureTape* chosen_capture_tape(gps::SerialPort& port, std::string& error) {
    if (!port.tape && port.address.kind == platform::GpsSourceKind::capture_file)
        port.tape = platform::load_capture_tape(port.address.path, error);
    // For a source of another kind this is null with error left unchanged.
    return port.tape.get();
}

bool gps_source_is_simulated(const gps::SerialPort& port) {
    return port.address.kind == platform::GpsSourceKind::simulator;
}

void show_simulation_marks(const gps::SerialPort& port) {
    if (!gps_source_is_simulated(port)) return;
    platform::display_set_title_note("SIMULATED GPS - not a real position");
    // The last three cells of the bottom text row, below the status line: outside the chart.
    constexpr int MARK_CELLS = 3;
    // Placed from the right and bottom ends of the text grid, in pixels, so it follows the
    // screen's size.
    platform::overlay(platform::OverlayLayer::simulation_mark)
        .put_text((platform::TEXT_COLUMNS - MARK_CELLS) * platform::CELL_WIDTH,
                  (platform::TEXT_ROWS - 1) * platform::CELL_HEIGHT, "SIM", platform::palette::BLACK,
                  platform::palette::WHITE);
}
