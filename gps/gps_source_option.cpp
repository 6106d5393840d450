#include "gps/gps_source_option.h"

#include "platform/display.h"
#include "platform/gps_source/gps_source.h"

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

void show_gps_source_in_title() {
    if (gps_source_is_simulated()) platform::display_set_title_note("SIMULATED GPS - not a real position");
}
