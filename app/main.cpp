// orika: chart plotter and track log for small craft.
#include <cstdio>
#include <cstring>
#include <iostream>

#include "app/decode_capture.h"
#include "app/options.h"
#include "app/program.h"
#include "app/route_start.h"
#include "app/sun_palette.h"
#include "gps/gps_source_option.h"
#include "helm/helm_server.h"
#include "live/ais_receiver.h"
#include "planner/route_files.h"
#include "track/gpx_export.h"
#include "track/gpx_import.h"
#include "track/log_name.h"
#include "platform/clock.h"
#include "platform/data_files.h"
#include "platform/display.h"
#include "platform/program_end.h"
#include "platform/readable_text.h"

namespace {

constexpr const char* VERSION = "1.0.0";

// False unless the whole text has the form YYYY-MM-DDTHH:MM:SS. The fields of t may be partly
// filled by then, so main uses t only on true.
bool parse_clock(const std::string& text, platform::LocalTime& t) {
    // Catches whatever follows the seconds. "2024-05-01T12:00:00Z" makes sscanf return 7, not 6,
    // and is refused; a text that stops after the minutes gives 5 and is refused too.
    char extra = 0;
    return std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                       &t.second, &extra) == 6;
}

// The PIN is not left where the process list shows the command line.
void hide_pin(int argc, char** argv) {
    // Stopping one short of the last argument keeps argv[i + 1] an argument. The overwrite is in
    // place and of the same length, since the process list shows this very memory.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--serve-pin") std::memset(argv[i + 1], 'x', std::strlen(argv[i + 1]));
}

// --serve: the helm page and the Signal K stream, until the program ends.
bool start_serving(NavSession& session, const ProgramOptions& o, std::string& error) {
    if (!o.serve) return true;
    helm::HelmOptions serve{o.serve_host, o.serve_port, o.serve_pin};
    std::unique_ptr<helm::HelmServer> server =
        helm::start_helm_server(serve, {session.live, session.alarms, session.routes, session.instruments}, error);
    if (!server) return false;
    std::string host = o.serve_host.empty() ? "every address" : o.serve_host;
    // The port is asked of the server, not taken from the options: with --serve 0 the system picks
    // it, and only the server knows which it got.
    std::fprintf(stderr, "orika: serving the helm page and Signal K on %s, port %d%s\n", host.c_str(), server->port(),
                 o.serve_pin.empty() ? " (look only: no --serve-pin)" : "");
    session.helm = std::move(server);
    // The hook keeps a reference to main's session, so the session must still exist when the hook
    // runs.
    platform::at_program_end([&session] { session.helm.reset(); });
    return true;
}

// The live navigation's options into the session.
bool set_live_navigation(NavSession& session, const ProgramOptions& o, std::string& error) {
    session.classic = o.classic;
    session.live.settings.limits.cpa_nm = o.cpa_nm;
    session.live.settings.limits.tcpa_min = o.tcpa_min;
    session.live.settings.anchor_grace_ms = int64_t(o.anchor_grace_s) * 1000;
    session.live.settings.keel_m = o.keel_m;
    session.record_clock.follows_receiver = o.time_from_gps;
    // The offset belongs to the receiver's time here. With the machine's clock it is not passed
    // on; parse_options lets it through then only for the GPX commands.
    if (o.time_from_gps) session.record_clock.utc_offset_minutes = o.utc_offset_minutes;
    if (o.ais.empty()) return true;
    if (!ais::choose_ais_source(session.live.receiver, o.ais, error)) return false;
    // The rate is set on the port that choose_ais_source has just set up, so this order matters.
    // Without --ais-baud the port keeps the rate it has.
    return !o.ais_baud || set_serial_baud(session.live.receiver.port, *o.ais_baud, "--ais-baud", error);
}

// The colours the screen starts in and F5; with --classic the day colours only.
void start_palette(const NavSession& session, const ProgramOptions& o) {
    // Returning here also leaves the F5 key off, so that nothing can switch the colours later.
    if (o.classic) return;
    platform::set_palette_key(true);
    if (o.palette_by_sun) platform::choose_palette_by(sun_palette_chooser(session));
    else platform::show_palette(o.palette);
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = parse_options(argc, argv, error);
    // Only after parse_options, which needs the real PIN and keeps its own copy, and before the
    // first return, so that a wrong command line is covered as well.
    hide_pin(argc, argv);
    if (!options) {
        platform::print_to_terminal(error);
        std::cerr << "Try 'orika --help' for more information.\n";
        return 2;
    }
    if (options->help) {
        std::cout << usage_text();
        return 0;
    }
    if (options->version) {
        std::cout << "orika " << VERSION << "\n";
        return 0;
    }
    // The one-shot commands end here, before a session, a port or a display exists. If several are
    // given, the export is run first and alone, then the decoding is preferred to the import.
    if (!options->export_gpx_log.empty())
        return export_gpx(options->export_gpx_log, options->export_gpx_out, options->utc_offset_minutes);
    if (!options->decode_file.empty()) return decode_capture_file(options->decode_file);
    if (!options->import_gpx_file.empty()) {
        platform::set_data_directory(options->data_dir);
        return import_gpx(options->import_gpx_file, options->import_gpx_log, options->utc_offset_minutes);
    }
    NavSession session;
    if (!set_gps_source(session.gps_port, options->gps, error) ||
        (options->gps_baud && !set_serial_baud(session.gps_port, *options->gps_baud, "--gps-baud", error))) {
        platform::print_to_terminal(error);
        return 2;
    }
    if (!set_live_navigation(session, *options, error)) {
        platform::print_to_terminal(error);
        return 2;
    }
    platform::set_data_directory(options->data_dir);
    platform::set_chart_directory(options->chart_dir);
    if (!start_routes(session, *options, error)) {
        platform::print_to_terminal(error);
        return 2;
    }
    platform::DisplayOptions display;
    if (options->clock == "real") {
        display.clock = platform::HeadlessClock::real;
    } else if (!options->clock.empty()) {
        platform::LocalTime t{};
        // A text that does not parse becomes -1, so the one test below refuses it together with a
        // time that the conversion itself gives as negative.
        int64_t seconds = parse_clock(options->clock, t) ? platform::local_time_to_seconds(t) : -1;
        if (seconds < 0) {
            platform::print_to_terminal("--clock takes a local time as YYYY-MM-DDTHH:MM:SS or real, not " +
                                        platform::quoted(options->clock));
            return 2;
        }
        // The clock counts milliseconds, the conversion gave seconds.
        platform::clock_use_fake(seconds * 1000);
    }
    // What a run killed while writing left (kill -9 cannot be held back).
    for (const char* folder : {LOG_FOLDER, ROUTE_FOLDER})
        platform::remove_stale_temporary_files(folder, platform::clock_now_seconds());
    // Before the display and the receiver start their threads; the one-shot
    // commands above end on a signal as any command does.
    platform::end_program_on_signals();
    display.headless = options->headless;
    display.scale = options->scale;
    display.fullscreen = options->fullscreen;
    display.script_path = options->script;
    if (!platform::display_start(display, error)) {
        platform::print_to_terminal(error);
        return 2;
    }
    // The display is already running here, so a failure to serve ends the program with status 2
    // after the screen has started.
    if (!start_serving(session, *options, error)) {
        std::cerr << "orika: --serve: " << error << "\n";
        return 2;
    }
    show_simulation_marks(session.gps_port);
    start_palette(session, *options);
    // When this returns, main ends without a return statement, which C++ defines as status 0.
    run_program(session);
}
