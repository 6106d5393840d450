/*
 * Appends the document piece by piece, with names escaped and longitudes moved to GPX's -180 to
 * 180; an empty name gets no element, and a route without points still gives a complete document.
 */
#include "route/gpx_route_writer.h"

#include "route/gpx_text.h"

std::string gpx_from_route(const Route& route) {
    std::string g = GPX_DOCUMENT_START;
    g += "  <rte>\n";
    if (!route.name.empty()) g += "    <name>" + xml_escaped(route.name) + "</name>\n";
    for (const Waypoint& p : route.points) {
        g += "    <rtept lat=\"" + gpx_degrees(p.lat) + "\" lon=\"" + gpx_degrees(gpx_longitude(p.lon)) + "\">";
        if (!p.name.empty()) g += "<name>" + xml_escaped(p.name) + "</name>";
        g += "</rtept>\n";
    }
    g += "  </rte>\n";
    g += GPX_DOCUMENT_END;
    return g;
}
