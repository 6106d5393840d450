#include "platform/keyboard.h"

#include <deque>

#include "platform/screen_palette.h"

namespace platform {
namespace {
std::deque<uint8_t>& queue() {
    static std::deque<uint8_t> q;
    return q;
}
} // namespace

size_t detail::queued_keys = 0;

void key_push(uint8_t code) {
    queue().push_back(code);
    detail::queued_keys = queue().size();
}

void key_push_extended(uint8_t scan_code) {
    if (scan_code == key_code::F5) {
        palette_key_pressed();
        return;
    }
    queue().push_back(0);
    queue().push_back(scan_code);
    detail::queued_keys = queue().size();
}

int detail::pop_queued_key() {
    auto& q = queue();
    int b = q.front();
    q.pop_front();
    queued_keys = q.size();
    return b;
}

void key_clear() {
    queue().clear();
    detail::queued_keys = 0;
}

} // namespace platform
