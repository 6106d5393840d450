#include "gps/gps_source_option.h"

#include "platform/console.h"
#include "platform/display.h"
#include "platform/gps_source/gps_source.h"
#include "platform/overlay.h"

namespace {
platform::GpsSourceAddress chosen;
bool chosen_yet = false;
} // namespace

bool set_gps_source(const std::string& text, std::string& error) {
    platform::GpsSourceAddress a;
    if (!platform::parse_gps_source(text, a, error)) return false;
    chosen = a;
    chosen_yet = true;
    return true;
}

const platform::GpsSourceAddress& chosen_gps_source() {
    if (!chosen_yet) {
        std::string unused;
        platform::parse_gps_source(DEFAULT_GPS_SOURCE, chosen, unused);
        chosen_yet = true;
    }
    return chosen;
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
