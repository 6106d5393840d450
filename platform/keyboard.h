#pragma once
// The keyboard's byte queue, filled with DOS key codes by the display back ends
// and by scripted runs.
#include <cstdint>

namespace platform {

void key_push(uint8_t code);
// An extended key: 0 followed by its PC scan code.
void key_push_extended(uint8_t scan_code);
// The next byte, or -1 when the queue is empty.
int key_pop();
bool key_waiting();
void key_clear();

} // namespace platform
