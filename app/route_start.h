#pragma once
// The route additions a run starts with: the arrival radius, the route of
// --route made the followed one, and the autopilot output of --nmea-out.
#include <string>

#include "app/nav_session.h"
#include "app/options.h"

// False with the reason in error; the data folder is set before.
bool start_routes(NavSession& session, const ProgramOptions& options, std::string& error);
