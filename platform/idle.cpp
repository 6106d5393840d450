#include "platform/idle.h"

#include <mutex>
#include <vector>

#include "platform/backend.h"
#include "platform/program_end.h"
#include "platform/screen_palette.h"

namespace platform {
namespace {
std::unique_ptr<Backend>& backend_slot() {
    static std::unique_ptr<Backend> b;
    return b;
}
// Other threads wake the back end (the serial reader, the signal taker) while the
// program's own thread may be putting it away.
std::mutex& backend_change() {
    static std::mutex m;
    return m;
}
std::vector<void (*)()>& listeners() {
    static std::vector<void (*)()> l;
    return l;
}
} // namespace

int detail::pump_countdown = 0;

Backend* current_backend() { return backend_slot().get(); }
void set_backend(std::unique_ptr<Backend> backend) {
    std::lock_guard<std::mutex> lock(backend_change());
    backend_slot() = std::move(backend);
}

void idle_wait(int max_ms) {
    end_program_if_signalled();
    choose_palette_if_due();
    if (Backend* b = current_backend()) b->idle_wait(max_ms < 0 ? 0 : max_ms);
    end_program_if_signalled();
}

void detail::pump_backend() {
    pump_countdown = 512;
    end_program_if_signalled();
    if (Backend* b = current_backend()) b->pump();
}

void idle_wake() {
    std::lock_guard<std::mutex> lock(backend_change());
    if (Backend* b = current_backend()) b->wake();
}

void add_clock_listener(void (*listener)()) { listeners().push_back(listener); }

void notify_clock_listeners() {
    for (auto l : listeners()) l();
}

} // namespace platform
