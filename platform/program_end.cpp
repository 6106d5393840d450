#include "platform/program_end.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "platform/display.h"
#include "platform/ending_signals.h"
#include "platform/idle.h"

namespace platform {
namespace {
struct Hook {
    int id;
    std::function<void()> run;
};
struct Hooks {
    std::vector<Hook> list;
    int last_id = 0;
};
Hooks& hooks() {
    static Hooks h;
    return h;
}
int status_on_close = 0;
std::atomic<int> signal_received{0};

void run_hooks() {
    auto& h = hooks().list;
    while (!h.empty()) {
        Hook hook = std::move(h.back());
        h.pop_back();
        hook.run();
    }
}
} // namespace

void end_program(int status) {
    run_hooks();
    display_shutdown();
    std::fflush(nullptr);
    std::exit(status);
}

void end_program_display_lost() {
    std::fputs("orika: the display has gone away\n", stderr);
    run_hooks();
    std::fflush(nullptr);
    // Not exit(): its handlers would close the window over the dead connection.
    ::_exit(1);
}

int at_program_end(std::function<void()> hook) {
    const int id = ++hooks().last_id;
    hooks().list.push_back({id, std::move(hook)});
    return id;
}

void cancel_at_program_end(int id) {
    std::erase_if(hooks().list, [id](const Hook& hook) { return hook.id == id; });
}

void set_close_status(int status) { status_on_close = status; }
int close_status() { return status_on_close; }

void end_program_on_signals() {
    sigset_t set;
    sigemptyset(&set);
    // SIGPIPE as another program sends it: one that a write of ours to a closed
    // pipe raises goes to the writing thread, stays blocked there, and the write
    // fails with EPIPE instead.
    for (int s : ENDING_SIGNALS) sigaddset(&set, s);
    sigaddset(&set, SIGPIPE);
    // Blocked here, so in every thread started later; one thread takes them in turn.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread([set] {
        for (;;) {
            int s = 0;
            if (sigwait(&set, &s) != 0) continue;
            signal_received = s;
            idle_wake();
        }
    }).detach();
}

void end_program_if_signalled() {
    int s = signal_received;
    if (s == 0) return;
    std::fprintf(stderr, "orika: ended by signal %d (%s)\n", s, strsignal(s));
    end_program(1);
}

} // namespace platform
