#include "gps/gps_source_option.h"

#include "platform/console.h"
#include "platform/display.h"
#include "platform/gps_source/gps_source.h"
#include "platform/overlay.h"

namespace {
struct ChosenSource {
    platform::GpsSourceAddress address;
    bool set = false;
    std::unique_ptr<platform::CaptureTape> tape;
};
ChosenSource chosen;
} // namespace

bool set_gps_source(const std::string& text, std::string& error) {
    platform::GpsSourceAddress a;
    if (!platform::parse_gps_source(text, a, error)) return false;
    chosen.address = a;
    chosen.set = true;
    chosen.tape.reset();
    return true;
}

const platform::GpsSourceAddress& chosen_gps_source() {
    if (!chosen.set) {
        std::string unused;
        platform::parse_gps_source(DEFAULT_GPS_SOURCE, chosen.address, unused);
        chosen.set = true;
    }
    return chosen.address;
}

platform::CaptureTape* chosen_capture_tape(std::string& error) {
    if (!chosen.tape && chosen_gps_source().kind == platform::GpsSourceKind::capture_file)
        chosen.tape = platform::load_capture_tape(chosen.address.path, error);
    return chosen.tape.get();
}

bool gps_source_is_simulated() { return chosen_gps_source().kind == platform::GpsSourceKind::simulator; }

void show_simulation_marks() {
    if (!gps_source_is_simulated()) return;
    platform::display_set_title_note("SIMULATED GPS - not a real position");
    // The last three cells of the bottom text row, below the status line: outside the chart.
    constexpr int MARK_CELLS = 3;
    constexpr uint8_t BLACK = 0, BRIGHT_WHITE = 15;
    platform::overlay(platform::OverlayLayer::simulation_mark)
        .put_text((platform::TEXT_COLUMNS - MARK_CELLS) * platform::CELL_WIDTH,
                  (platform::TEXT_ROWS - 1) * platform::CELL_HEIGHT, "SIM", BLACK, BRIGHT_WHITE);
}
