#include "platform/keyboard.h"

#include <deque>

namespace platform {
namespace {
std::deque<uint8_t>& queue() {
    static std::deque<uint8_t> q;
    return q;
}
} // namespace

void key_push(uint8_t code) { queue().push_back(code); }

void key_push_extended(uint8_t scan_code) {
    queue().push_back(0);
    queue().push_back(scan_code);
}

int key_pop() {
    auto& q = queue();
    if (q.empty()) return -1;
    int b = q.front();
    q.pop_front();
    return b;
}

bool key_waiting() { return !queue().empty(); }

void key_clear() { queue().clear(); }

} // namespace platform
