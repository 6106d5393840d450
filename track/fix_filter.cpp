/*
 * Smooths incoming fixes into renewed positions and sets the jump limit for the next fixes from
 * the last step. Every renewal, by average or by accepted jump, goes through renew, which also
 * empties the sums.
 */
#include "track/fix_filter.h"

#include "navmath/course.h"

namespace {

void renew(FixFilter& f, float lat, float lon, float step) {
    drop_partial_average(f);
    f.renewed_lat = lat;
    f.renewed_lon = lon;
    // The limit follows the ship's pace: a mean step of 0.1 miles allows 0.3 next time.
    f.jump_limit = float(static_cast<long double>(step) + JUMP_MARGIN_NM);
}

} // namespace

void drop_partial_average(FixFilter& f) {
    f.sample_count = 0;
    f.sum_lat = 0;
    f.sum_lon = 0;
    f.sum_step = 0;
}

FixOutcome filter_fix(FixFilter& f, float fix_lat, float fix_lon) {
    // Before any renewed position the step is 0, so the fix passes whatever its distance.
    float step = f.renewed_lat == 0.0f ? 0.0f : distance_between(f.renewed_lat, f.renewed_lon, fix_lat, fix_lon);
    if (step <= f.jump_limit) {
        f.jump_count = 0;
        f.sum_lat = float(static_cast<long double>(f.sum_lat) + fix_lat);
        f.sum_lon = float(static_cast<long double>(f.sum_lon) + fix_lon);
        f.sum_step = float(static_cast<long double>(f.sum_step) + step);
        if (++f.sample_count < FIX_AVERAGE_COUNT) return FixOutcome::averaged;
        f.mean_step = float(f.sum_step / static_cast<long double>(FIX_AVERAGE_COUNT));
        renew(f, float(f.sum_lat / static_cast<long double>(FIX_AVERAGE_COUNT)),
              float(f.sum_lon / static_cast<long double>(FIX_AVERAGE_COUNT)), f.mean_step);
        return FixOutcome::renewed;
    }
    // Sixteen jumps in a row are rejected; the seventeenth becomes the new position at once,
    // without averaging. Any accepted fix restarts the count.
    if (++f.jump_count <= JUMP_LIMIT_COUNT) return FixOutcome::rejected;
    f.jump_count = 0;
    renew(f, fix_lat, fix_lon, step);
    return FixOutcome::renewed;
}
