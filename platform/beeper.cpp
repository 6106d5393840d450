/*
 * Counts each beep, even with no sound function set, and calls that function if there is one.
 */
#include "platform/beeper.h"

namespace platform {
namespace {
int beeps = 0;
void (*sound)() = nullptr;
} // namespace

void beep() {
    ++beeps;
    if (sound) sound();
}

int beep_count() { return beeps; }

void set_beep_sound(void (*play)()) { sound = play; }

} // namespace platform
