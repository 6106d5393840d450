#include "navmath/angles.h"

#include <cmath>

float trunc_float(float x) {
    double whole = std::floor(std::fabs(double(x)));
    return x < 0 ? float(-whole) : float(whole);
}

float normalize_360(float angle) {
    long double a = angle;
    long double turns = std::floor(double(a / 360.0L));
    return float(a - turns * 360.0L);
}

float dmm_to_degrees(float packed) {
    long double x = packed;
    long double t = trunc_float(packed);
    return float((x - t) / 6.0L * 10.0L + t);
}
