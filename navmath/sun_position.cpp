/*
 * Works out the sun's altitude in one pass. The time becomes centuries from J2000, polynomials in
 * that give the sun's apparent longitude and the tilt of the earth's axis, and these give the
 * declination. The equation of time and the observer's longitude turn the UTC time of day into an
 * hour angle, and spherical trigonometry joins it with latitude and declination. Angles stay in
 * degrees between steps. No state is kept between calls.
 */
#include "navmath/sun_position.h"

#include <cmath>

#include "navmath/angles.h"

namespace {

constexpr double UNIX_EPOCH_JULIAN_DAY = 2440587.5;
constexpr double J2000_JULIAN_DAY = 2451545.0;
constexpr double DAYS_PER_CENTURY = 36525.0;
constexpr double SECONDS_PER_DAY = 86400.0;

double sin_deg(double a) { return std::sin(a * DEG_TO_RAD); }
double cos_deg(double a) { return std::cos(a * DEG_TO_RAD); }

} // namespace

double sun_altitude_deg(int64_t unix_seconds, double lat_deg, double lon_deg) {
    const double days = double(unix_seconds) / SECONDS_PER_DAY;
    // 1970-01-01 00:00 gives (2440587.5 - 2451545.0) / 36525 = -0.3, so t is negative before 2000.
    const double t = (days + UNIX_EPOCH_JULIAN_DAY - J2000_JULIAN_DAY) / DAYS_PER_CENTURY;

    // fmod keeps the sign, so early dates can give a negative longitude; it ends up in sines and
    // cosines, which don't mind.
    const double mean_longitude = std::fmod(280.46646 + t * (36000.76983 + t * 0.0003032), 360.0);
    const double mean_anomaly = 357.52911 + t * (35999.05029 - 0.0001537 * t);
    const double eccentricity = 0.016708634 - t * (0.000042037 + 0.0000001267 * t);
    const double centre = sin_deg(mean_anomaly) * (1.914602 - t * (0.004817 + 0.000014 * t)) +
                          sin_deg(2 * mean_anomaly) * (0.019993 - 0.000101 * t) + sin_deg(3 * mean_anomaly) * 0.000289;
    // Nutation and aberration, from the longitude of the moon's ascending node.
    const double node = 125.04 - 1934.136 * t;
    const double apparent_longitude = mean_longitude + centre - 0.00569 - 0.00478 * sin_deg(node);
    // Degrees, minutes and seconds nested: at t = 0 this is 23 + (26 + 21.448 / 60) / 60 = 23.4393
    // degrees.
    const double mean_obliquity = 23.0 + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0;
    const double obliquity = mean_obliquity + 0.00256 * cos_deg(node);
    const double declination = std::asin(sin_deg(obliquity) * sin_deg(apparent_longitude)) * RAD_TO_DEG;

    // The equation of time, in degrees of hour angle.
    const double y = std::pow(std::tan(obliquity / 2 * DEG_TO_RAD), 2);
    const double equation_of_time =
        (y * sin_deg(2 * mean_longitude) - 2 * eccentricity * sin_deg(mean_anomaly) +
         4 * eccentricity * y * sin_deg(mean_anomaly) * cos_deg(2 * mean_longitude) -
         0.5 * y * y * sin_deg(4 * mean_longitude) - 1.25 * eccentricity * eccentricity * sin_deg(2 * mean_anomaly)) *
        RAD_TO_DEG;
    // floor, not truncation, keeps the fraction in 0 to 1 before 1970: -21600 s is -0.25 days,
    // which gives 0.75, or 18:00.
    const double utc_day_fraction = days - std::floor(days);
    // Zero at local solar noon, negative before it: 12:00 UTC at longitude 0 gives 180 - 180 plus
    // the equation of time. It needs no wrapping because only its cosine is used.
    const double hour_angle = utc_day_fraction * 360.0 - 180.0 + equation_of_time + lon_deg;

    const double sin_altitude =
        sin_deg(lat_deg) * sin_deg(declination) + cos_deg(lat_deg) * cos_deg(declination) * cos_deg(hour_angle);
    // Rounding can carry the sum just past 1 with the sun overhead, where asin would return NaN.
    return std::asin(std::fmax(-1.0, std::fmin(1.0, sin_altitude))) * RAD_TO_DEG;
}
