#include "navmath/mid_latitude_sailing.h"

#include <cmath>

#include "navmath/angles.h"

LegCourse mid_latitude_sailing(float from_lat, float from_lon, float lat, float lon) {
    float dlon = float((long double)lon - from_lon);
    float dlat = float((long double)lat - from_lat);
    float mean = float(((long double)lat + from_lat) / 2.0L);
    float dep = float(dlon * (long double)std::cos(double(mean * (long double)DEG_TO_RAD)));
    LegCourse leg;
    if (lat == from_lat) {
        // atan2 would give 90 or -90 here; the rule names the two courses itself,
        // and a point on the leg's start counts as due west.
        leg.distance = float(60.0L * std::fabs(double(dep)));
        leg.course = dlon > 0 ? 90.0f : 270.0f;
    } else {
        leg.course = float(std::atan2(double(dep), double(dlat)) / (long double)DEG_TO_RAD);
        leg.distance = float(60.0L * dlat / (long double)std::cos(double(leg.course * (long double)DEG_TO_RAD)));
    }
    return leg;
}
