#pragma once
// GPX files from other programs: routes (<rte>) to follow and tracks (<trk>) to
// import. GPX 1.1 and 1.0 (gpsbabel's default) are read; elements of other
// namespaces (extensions) and GPX elements orika has no use for are skipped.
// The reader is strict where a wrong guess would mislead a navigator: a file
// that is not well-formed XML, whose root is not <gpx>, that declares a document
// type, or that holds a position out of range, is refused whole.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "route/route.h"

struct GpxTrackPoint {
    float lat = 0, lon = 0; // lon 0 to 360, as everywhere in the program
    bool has_time = false;
    int64_t utc_seconds = 0; // since 1970
};

struct GpxTrack {
    std::string name;
    std::vector<std::vector<GpxTrackPoint>> segments;
};

struct GpxContent {
    std::vector<Route> routes;
    std::vector<GpxTrack> tracks;
};

// Larger files are refused before they are read: a day of one-second fixes is
// about 10 MB.
constexpr size_t MAX_GPX_BYTES = 64u << 20;
constexpr size_t MAX_GPX_ROUTES = 100;
// GPX needs fewer than 10 levels of elements, extensions a few more; a file
// nested deeper is refused before the parser's memory for open elements grows.
constexpr size_t MAX_GPX_DEPTH = 64;

// False with the reason in plain words ("line 3: ...") and content untouched.
bool read_gpx(std::string_view text, GpxContent& content, std::string& error);

// The routes with at least two points (a leg); false with a reason when there is
// none, routes untouched.
bool read_gpx_routes(std::string_view text, std::vector<Route>& routes, std::string& error);
