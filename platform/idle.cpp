#include "platform/idle.h"

#include <vector>

#include "platform/backend.h"

namespace platform {
namespace {
std::unique_ptr<Backend>& backend_slot() {
    static std::unique_ptr<Backend> b;
    return b;
}
std::vector<void (*)()>& listeners() {
    static std::vector<void (*)()> l;
    return l;
}
} // namespace

int detail::pump_countdown = 0;

Backend* current_backend() { return backend_slot().get(); }
void set_backend(std::unique_ptr<Backend> backend) { backend_slot() = std::move(backend); }

void idle_wait(int max_ms) {
    if (Backend* b = current_backend()) b->idle_wait(max_ms < 0 ? 0 : max_ms);
}

void detail::pump_backend() {
    pump_countdown = 512;
    if (Backend* b = current_backend()) b->pump();
}

void idle_wake() {
    if (Backend* b = current_backend()) b->wake();
}

void add_clock_listener(void (*listener)()) { listeners().push_back(listener); }

void notify_clock_listeners() {
    for (auto l : listeners()) l();
}

} // namespace platform
