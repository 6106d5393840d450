#pragma once
// Chart files give positions as packed degrees and minutes (35.2750 is 35 deg
// 27.50 min); text without a leading number reads as 0.

// The field's number as decimal degrees.
float read_packed_degrees(const char* field);

// Chart longitudes run from 0 to 360 east: a negative one gets 360 added.
inline float east_longitude(float lon) { return lon < 0 ? float((long double)lon + 360.0L) : lon; }
