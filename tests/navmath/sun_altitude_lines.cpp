// For the check against an independent sun calculation: reads lines of
// "SECONDS_SINCE_1970 LAT LON" and prints the sun's altitude for each, one a line.
#include <cinttypes>
#include <cstdio>

#include "navmath/sun_position.h"

int main() {
    int64_t seconds = 0;
    double lat = 0, lon = 0;
    while (std::scanf("%" SCNd64 " %lf %lf", &seconds, &lat, &lon) == 3)
        std::printf("%.6f\n", sun_altitude_deg(seconds, lat, lon));
    return 0;
}
