/*
 * Puts the command line's route settings into the session, ending at the first failure with its
 * reason in error. The route is loaded first and the autopilot output opened after it, so when the
 * output fails the route is already active in the session.
 */
#include "app/route_start.h"

#include "planner/route_files.h"
#include "platform/readable_text.h"

bool start_routes(NavSession& session, const ProgramOptions& options, std::string& error) {
    session.classic = options.classic;
    session.routes.arrival_radius_nm = options.arrival_radius_nm;
    if (!options.route.empty()) {
        std::string file = find_route_file(options.route);
        Route route;
        if (file.empty()) {
            error = "--route: the ROUTE folder holds no route " + platform::quoted(options.route) + " (" +
                    platform::quoted(route_file_name(options.route)) + ")";
            return false;
        }
        if (!load_route(file, route, error)) {
            error = "--route: " + file + ": " + error;
            return false;
        }
        session.routes.planned = route;
        route::activate_route(session.routes, route);
    }
    if (!options.nmea_out.empty()) {
        platform::NmeaOutputTarget target;
        if (!platform::parse_nmea_output_target(options.nmea_out, target, error)) return false;
        // Set after the parse, which is given target to fill, so that the baud of its own option
        // is the one opened with.
        target.baud = options.nmea_out_baud;
        session.autopilot = platform::open_nmea_output(target, error);
        if (!session.autopilot) {
            error = "--nmea-out " + options.nmea_out + ": " + error;
            return false;
        }
    }
    return true;
}
