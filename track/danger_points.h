#pragma once
// The danger circles of the chart's additional files, tested at every renewed
// position of a recording; the header line warns while the ship is inside one.

// Whether (lat, lon) lies strictly inside circle i: the east-west difference is
// scaled with the chart's centre latitude, and radii are degrees of latitude.
bool inside_danger_circle(float circle_lat, float circle_lon, float radius, float lat, float lon);

// 1 when the position lies inside at least one circle: the warning title and the
// bell; else 0 and the recording title.
int check_danger_points(int danger_count, const float* danger_lat, const float* danger_lon,
                        const float* danger_radius, float lat, float lon);

// The header line of the recording screen.
void show_recording_title();
