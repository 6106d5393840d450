#pragma once
// Main menu item 2: the track recording screen. Asks for the log name and the
// interval, then records the receiver's filtered positions into "GPSLG\" until
// Escape, drawing the track on the chart and warning inside danger circles.

// magnetic_variation is replaced by the receiver's value when a sentence has one.
void record_track(float* magnetic_variation, int danger_count, const float* danger_lat, const float* danger_lon,
                  const float* danger_radius);
