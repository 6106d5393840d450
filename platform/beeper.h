#pragma once
// The PC speaker's replacement: BEL written to the console sounds it.

namespace platform {

void beep();

// Beeps sounded since the program started (headless runs and tests read it).
int beep_count();

// The display back end that can make a sound registers it here.
void set_beep_sound(void (*play)());

} // namespace platform
