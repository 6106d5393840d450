/*
 * Solves a leg as a flat right triangle, with cos_latitude scaling its east-west side. The two
 * measuring functions multiply by the second position's cosine, while position_ahead divides by
 * the start's, so measuring a projected leg may not return quite the same figures.
 */
#include "navmath/course.h"

#include <cmath>

#include "navmath/angles.h"

namespace {
constexpr long double NM_PER_DEGREE = 60.0L;
} // namespace

double cos_latitude(float lat) { return std::cos(double(lat * static_cast<long double>(DEG_TO_RAD))); }

float course_between(float lat1, float lon1, float lat2, float lon2) {
    // A meridian leg, and the same position, need no arctangent.
    if (lon1 == lon2) return lat1 < lat2 ? 0.0f : 180.0f;
    long double departure = cos_latitude(lat2) * (static_cast<long double>(lon2) - lon1);
    long double dlat = static_cast<long double>(lat2) - lat1;
    // With departure as the first argument the angle runs clockwise from north; due west comes out
    // as -90 and is wrapped to 270.
    long double course = RAD_TO_DEG * static_cast<long double>(std::atan2(double(departure), double(dlat)));
    return normalize_360(float(course));
}

float distance_between(float lat1, float lon1, float lat2, float lon2) {
    long double x = NM_PER_DEGREE * cos_latitude(lat2) * (static_cast<long double>(lon2) - lon1);
    long double y = NM_PER_DEGREE * (static_cast<long double>(lat2) - lat1);
    return float(std::sqrt(double(x * x + y * y)));
}

Position position_ahead(float lat, float lon, float course, float distance_nm) {
    double c = course * DEG_TO_RAD;
    double dlat = distance_nm * std::cos(c) / 60;
    // At latitude 60, 6 miles due east make 0.2 degrees of longitude.
    double dlon = distance_nm * std::sin(c) / (60 * cos_latitude(lat));
    return {float(lat + dlat), float(lon + dlon)};
}
