/*
 * Builds the document as one string from start tag to end tag, converting the longitude before
 * formatting it and omitting the name element when empty.
 */
#include "route/gpx_waypoint_writer.h"

#include "navmath/utc_time.h"
#include "route/gpx_text.h"

std::string gpx_from_waypoint(const Waypoint& point, int64_t utc_ms) {
    std::string g = GPX_DOCUMENT_START;
    g += "  <wpt lat=\"" + gpx_degrees(point.lat) + "\" lon=\"" + gpx_degrees(gpx_longitude(point.lon)) + "\">\n";
    g += "    <time>" + utc_time_text(utc_ms) + "</time>\n";
    if (!point.name.empty()) g += "    <name>" + xml_escaped(point.name) + "</name>\n";
    g += "  </wpt>\n";
    g += GPX_DOCUMENT_END;
    return g;
}
