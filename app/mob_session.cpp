/*
 * Gathers the parts of the session that the MOB works on, and wraps the main menu's key wait so
 * that the readout is updated between keys.
 */
#include "app/mob_session.h"

#include "live/mob_readout.h"
#include "platform/clock.h"
#include "screen/text_screen.h"

namespace {
constexpr int64_t MS_PER_SECOND = 1000;
}

live::MobParts mob_parts(NavSession& s) {
    return {s.mob, s.live, s.gps_port, s.routes, s.alarms, s.record_clock, s.chart, s.magnetic_variation};
}

int wait_main_menu_key(NavSession& s) {
    if (s.classic) return wait_key();
    live::MobParts parts = mob_parts(s);
    live::MobLayer layer;
    for (;;) {
        int64_t now = platform::clock_now_ms();
        layer.update(parts, now);
        int key = poll_key_code();
        if (key == 0) {
            // Asks to wait until the clock's next whole second: at 12,340 ms that is 660 ms, and
            // exactly on a second it is the full 1000, never 0.
            platform::idle_wait(int(MS_PER_SECOND - now % MS_PER_SECOND));
            continue;
        }
        // An extended key's scan code may be a letter's (Right is 0x4D, "M").
        if (key < EXTENDED_KEY && live::take_mob_key(parts, key, now)) {
            layer.changed();
            continue;
        }
        live::clear_mob_layer();
        return key < EXTENDED_KEY ? key : key - EXTENDED_KEY;
    }
}
