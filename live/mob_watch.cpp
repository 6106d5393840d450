/*
 * Connects the recording screen's events to the MOB logic and its overlay: fixes and keys may
 * change the shared MOB state and mark the layer as changed, and poll does the drawing.
 */
#include "live/mob_watch.h"

#include "live/distress_alarms.h"
#include "platform/clock.h"

namespace live {

void MobWatch::end() {
    // An unanswered question is dropped with the screen, while the mark itself stays.
    parts_.mob.asking_to_cancel = false;
    clear_mob_layer();
}

void MobWatch::take_fix(float lat, float lon, const RmcFields& /*fields*/) {
    steer_to_mob_when_off(parts_, lat, lon);
    if (parts_.mob.mark) layer_.changed();
}

bool MobWatch::take_key(int key) {
    if (!take_mob_key(parts_, key, platform::clock_now_ms())) return false;
    layer_.changed();
    return true;
}

bool MobWatch::poll() {
    int64_t now = platform::clock_now_ms();
    if (now / 1000 != reported_second_) {
        reported_second_ = now / 1000;
        report_distress_alarms(parts_.alarms, parts_.live.targets, now);
    }
    layer_.update(parts_, now);
    return false;
}

} // namespace live
