#pragma once
// Routes kept as GPX files in "ROUTE\" of the data folder: saved from the
// planner under a name as the track logs take it (NAME.gpx), and read from any
// GPX file with a route, whatever program wrote it.
#include <cstdint>
#include <string>

#include "route/route.h"
#include "track/log_file_list.h"

constexpr const char* ROUTE_FOLDER = "ROUTE";
// The most a route file may hold. One that orika saves holds one route of at
// most 1000 points, under 200 KB with long names; another program's file may
// keep many routes, and the reader takes up to 100.
constexpr int64_t MAX_ROUTE_FILE_BYTES = int64_t(16) << 20;

// The file name a saved route gets.
std::string route_file_name(const std::string& name);

// Writes the route as NAME.gpx through a temporary file linked into place, so a
// crash never leaves half a route; ROUTE is made when missing. An existing file of
// that name is kept and the save refused. False with the reason in error.
bool save_route(const Route& route, const std::string& name, std::string& error);

// The first route of ROUTE's file; false with the reason (not GPX, no route, ...)
// and route untouched.
bool load_route(const std::string& file_name, Route& route, std::string& error);

// The files of ROUTE in name order, and their names as the list shows them
// (without ".gpx"); returns the count.
int list_route_files(LogFileList& files, LogFileList& shown);

// The file of ROUTE that NAME means: NAME.gpx, or NAME itself, in any case. Empty
// when there is none.
std::string find_route_file(const std::string& name);
