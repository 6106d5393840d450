#pragma once
// The voyage planner's course and distance between two points: the east-west
// run is taken at the cosine of the mean latitude, the distance from the
// latitude difference and the course. It is not the track log's rule.

struct LegCourse {
    float course;   // true course, degrees: -180 to 180, or exactly 90 or 270
    float distance; // nautical miles, never negative
};

LegCourse mid_latitude_sailing(float from_lat, float from_lon, float lat, float lon);
