#pragma once
// The command line.
#include <optional>
#include <string>

#include "gps/gps_source_option.h"
#include "platform/nmea_output.h"
#include "platform/screen_palette.h"
#include "route/route_following.h"

struct ProgramOptions {
    std::string data_dir = ".";
    std::string chart_dir; // where files missing from data_dir are read; empty: nowhere
    int scale = 0;         // 0: the largest whole factor that fits the display
    bool fullscreen = false;
    bool headless = false;
    std::string script;
    std::string clock; // YYYY-MM-DDTHH:MM:SS, local time, for scripted runs
    std::string gps = DEFAULT_GPS_SOURCE;
    std::optional<long> gps_baud, ais_baud; // --gps-baud, --ais-baud: the serial devices' bit rates
    std::string export_gpx_log; // set: export this log as GPX and end
    std::string export_gpx_out;
    std::string decode_file; // set: print what orika reads from this capture and end
    std::string import_gpx_file; // set: import its tracks as the log import_gpx_log and end
    std::string import_gpx_log;
    std::optional<int> utc_offset_minutes; // --utc-offset: the zone of the logs' local times
    bool time_from_gps = false;            // --time gps: records take the receiver's time
    // Live navigation on the recording screen; classic: none of it, the screens as described.
    bool classic = false;
    std::string ais;             // --ais: a second receiver, for AIS only; empty: none
    float cpa_nm = 0.5f;         // --cpa: a closer approach ...
    float tcpa_min = 12.0f;      // --tcpa: ... within this many minutes is dangerous
    int anchor_grace_s = 30;     // --anchor-grace: outside the anchor circle this long sets off the alarm
    std::optional<float> keel_m; // --keel: the keel's depth below the echo sounder's transducer
    std::string route;    // set: ROUTE's file of that name is followed from the start
    float arrival_radius_nm = DEFAULT_ARRIVAL_RADIUS_NM;
    std::string nmea_out; // set: RMB, APB and XTE go there while a route is followed
    long nmea_out_baud = platform::DEFAULT_NMEA_OUTPUT_BAUD;
    // --palette: the colours shown, or (auto) those the sun calls for at the ship.
    platform::ScreenPalette palette = platform::ScreenPalette::day;
    bool palette_by_sun = false;
    // --serve [HOST:]PORT: the helm page and the Signal K stream; off without it.
    bool serve = false;
    std::string serve_host; // empty: every address of this machine
    int serve_port = 0;
    std::string serve_pin;  // --serve-pin: lets the page acknowledge and work the anchor
    bool help = false;
    bool version = false;
};

// Parses argv; on a wrong option returns nothing and puts a message in error.
std::optional<ProgramOptions> parse_options(int argc, const char* const* argv, std::string& error);

const char* usage_text();
