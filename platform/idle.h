#pragma once
#include <functional>
// Where every waiting loop of the program rests: an idle wait presents the screen
// if it changed and sleeps until an event (key, mouse, serial bytes) or the time-out.
// Headless scripted runs take their next step and move their fake clock here.

namespace platform {

void idle_wait(int max_ms);

namespace detail {
extern int pump_countdown;
void pump_backend();
} // namespace detail

// Takes the events that are waiting without sleeping; cheap enough to call per
// chart file line (it looks at the event queue only every 512 calls).
inline void pump_input() {
    if (--detail::pump_countdown > 0) return;
    detail::pump_backend();
}

// Ends an idle wait from any thread (the serial reader's bytes have arrived).
void idle_wake();

// Called each time the fake clock of a scripted run has moved.
void add_clock_listener(void (*listener)());

// Work done at each idle wait before it sleeps, on the program's own thread
// (the helm view's sending); the id takes it off again.
int add_idle_task(std::function<void()> task);
void remove_idle_task(int id);

} // namespace platform
