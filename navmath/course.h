#pragma once
// Plane sailing over a short leg: the east-west distance uses the cosine of the
// second position's latitude, and one minute of latitude is one nautical mile.
// Positions are decimal degrees, north and east positive, longitudes 0 to 360;
// a leg across the 0/360 line is not taken as short.

// The nautical mile (one minute of latitude) in metres.
constexpr long double METRES_PER_NAUTICAL_MILE = 1852;

// True course from the first position to the second, 0 <= course < 360.
float course_between(float lat1, float lon1, float lat2, float lon2);

// Distance from the first position to the second in nautical miles.
float distance_between(float lat1, float lon1, float lat2, float lon2);

// The cosine of a latitude in degrees, which turns degrees of longitude into
// degrees of latitude there; the argument is rounded to double as cos takes it.
double cos_latitude(float lat);

struct Position {
    float lat = 0, lon = 0;
};

// Where a run of distance_nm along course (degrees true) ends, the east-west part
// by the cosine of the start's latitude (good over the few miles of a vector or
// a dead reckoning); the longitude is not brought back into 0 to 360.
Position position_ahead(float lat, float lon, float course, float distance_nm);
