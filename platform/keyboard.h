#pragma once
// The keyboard's byte queue, filled with DOS key codes by the display back ends
// and by scripted runs.
#include <cstddef>
#include <cstdint>

namespace platform {

void key_push(uint8_t code);
// An extended key: 0 followed by its PC scan code.
void key_push_extended(uint8_t scan_code);
namespace detail {
extern size_t queued_keys;
int pop_queued_key();
} // namespace detail

// The next byte, or -1 when the queue is empty. Inline, since chart drawing
// asks once per file line and the queue is nearly always empty.
inline int key_pop() { return detail::queued_keys == 0 ? -1 : detail::pop_queued_key(); }
inline bool key_waiting() { return detail::queued_keys != 0; }
void key_clear();

} // namespace platform
