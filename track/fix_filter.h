#pragma once
// The recording's position filter: ten accepted fixes are averaged into one
// renewed position, and a fix that jumps too far from the renewed position is
// rejected, unless sixteen in a row have been (the receiver may truly be there).

constexpr int FIX_AVERAGE_COUNT = 10;
constexpr double JUMP_MARGIN_NM = 0.2;
constexpr int JUMP_LIMIT_COUNT = 16;

struct FixFilter {
    float renewed_lat = 0, renewed_lon = 0; // renewed_lat 0.0: none yet
    float sum_lat = 0, sum_lon = 0, sum_step = 0;
    int sample_count = 0;
    float mean_step = 0;                     // nautical miles
    float jump_limit = float(JUMP_MARGIN_NM); // nautical miles
    int jump_count = 0;
};

enum class FixOutcome {
    averaged, // accepted into the current average
    rejected, // a jump, dropped
    renewed,  // renewed_lat and renewed_lon hold a new position
};

FixOutcome filter_fix(FixFilter& filter, float fix_lat, float fix_lon);

// After a receiver time-out: the partial average is dropped; the renewed
// position and the jump limit stay.
void drop_partial_average(FixFilter& filter);
