/*
 * Holds the one current back end and passes idle waits, input pumping and wake-ups on to it. Each
 * wait first runs the due palette choice and the idle tasks, then sleeps in the back end. Without
 * a back end the calls simply return from that part.
 */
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
struct IdleTask {
    int id;
    std::function<void()> run;
};
std::vector<IdleTask>& idle_tasks() {
    static std::vector<IdleTask> t;
    return t;
}
int& last_idle_task_id() {
    static int id = 0;
    return id;
}
} // namespace

// At 0 the first pump_input looks at once; after that, 511 calls return early and the 512th looks.
int detail::pump_countdown = 0;

Backend* current_backend() { return backend_slot().get(); }
void set_backend(std::unique_ptr<Backend> backend) {
    // The old back end is destroyed under this lock, so idle_wake cannot call into one that is
    // going away.
    std::lock_guard<std::mutex> lock(backend_change());
    backend_slot() = std::move(backend);
}

void idle_wait(int max_ms) {
    end_program_if_signalled();
    choose_palette_if_due();
    // A task must not add or remove tasks while it runs, as that would invalidate this loop.
    for (const IdleTask& t : idle_tasks()) t.run();
    if (Backend* b = current_backend()) b->idle_wait(max_ms < 0 ? 0 : max_ms);
    // Checked again so that a signal that came during the sleep takes effect before the caller
    // goes on.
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

int add_idle_task(std::function<void()> task) {
    idle_tasks().push_back({++last_idle_task_id(), std::move(task)});
    return last_idle_task_id();
}

void remove_idle_task(int id) {
    std::erase_if(idle_tasks(), [id](const IdleTask& t) { return t.id == id; });
}

void notify_clock_listeners() {
    for (auto l : listeners()) l();
}

} // namespace platform
