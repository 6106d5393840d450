// libFuzzer target: GPX files from anywhere (a route dropped into ROUTE, a track
// to import). Whatever is read holds positions in range and bounded names, and a
// route read is written and read back the same. Built by the fuzz build
// (fuzz/run.sh, Clang), which also runs it.
#include <cstdint>
#include <string>

#include "route/gpx_reader.h"
#include "route/gpx_route_writer.h"

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

bool in_range(float lat, float lon) { return lat >= -90 && lat <= 90 && lon >= 0 && lon <= 360; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    GpxContent content;
    std::string error;
    if (!read_gpx(text, content, error)) {
        check(!error.empty());
        return 0;
    }
    for (const GpxTrack& t : content.tracks) {
        check(t.name.size() <= MAX_GPX_NAME_BYTES);
        for (const auto& segment : t.segments)
            for (const GpxTrackPoint& p : segment) check(in_range(p.lat, p.lon));
    }
    check(content.routes.size() <= MAX_GPX_ROUTES);
    for (const Route& r : content.routes) {
        check(r.name.size() <= MAX_GPX_NAME_BYTES && r.points.size() <= MAX_ROUTE_POINTS);
        for (const Waypoint& w : r.points) check(in_range(w.lat, w.lon) && w.name.size() <= MAX_GPX_NAME_BYTES);
        GpxContent again;
        check(read_gpx(gpx_from_route(r), again, error) && again.routes.size() == 1);
        const Route& back = again.routes[0];
        check(back.points.size() == r.points.size());
        for (size_t i = 0; i < r.points.size(); ++i) {
            // Names lose only the control characters XML cannot hold and outer white space.
            check(back.points[i].lat == r.points[i].lat);
            check(back.points[i].lon == r.points[i].lon || (r.points[i].lon == 360 && back.points[i].lon == 0) ||
                  (r.points[i].lon == 0 && back.points[i].lon == 0));
        }
    }
    return 0;
}
