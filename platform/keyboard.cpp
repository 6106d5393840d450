#include "platform/keyboard.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "platform/screen_palette.h"

namespace platform {
namespace {
std::deque<uint8_t>& queue() {
    static std::deque<uint8_t> q;
    return q;
}
bool& keys_kept() {
    static bool kept = false;
    return kept;
}
} // namespace

size_t detail::queued_keys = 0;

namespace {
// The length the inline readers see: while keys are kept from a drawing, only
// the Escapes count, so that nothing waits busily on a key it may not take.
void count_queued_keys() {
    const auto& q = queue();
    detail::queued_keys = keys_kept() ? size_t(std::count(q.begin(), q.end(), key_code::ESC)) : q.size();
}
} // namespace

void key_push(uint8_t code) {
    queue().push_back(code);
    count_queued_keys();
}

void key_push_extended(uint8_t scan_code) {
    if (scan_code == key_code::F5) {
        palette_key_pressed();
        return;
    }
    queue().push_back(0);
    queue().push_back(scan_code);
    count_queued_keys();
}

int detail::pop_queued_key() {
    auto& q = queue();
    auto at = q.begin();
    if (keys_kept()) {
        // An Escape byte is never the scan code of an extended key, so taking it
        // out leaves every other key whole.
        at = std::find(q.begin(), q.end(), key_code::ESC);
    }
    int b = *at;
    q.erase(at);
    count_queued_keys();
    return b;
}

void key_clear() {
    queue().clear();
    count_queued_keys();
}

KeysKeptFromDrawing::KeysKeptFromDrawing() : was_kept_(std::exchange(keys_kept(), true)) { count_queued_keys(); }

KeysKeptFromDrawing::~KeysKeptFromDrawing() {
    keys_kept() = was_kept_;
    count_queued_keys();
}

} // namespace platform
