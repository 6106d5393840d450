#include "platform/program_end.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/display.h"
#include "platform/idle.h"

namespace platform {
namespace {
std::vector<void (*)()>& hooks() {
    static std::vector<void (*)()> h;
    return h;
}
int status_on_close = 0;
std::atomic<int> signal_received{0};

void run_hooks() {
    auto& h = hooks();
    while (!h.empty()) {
        auto hook = h.back();
        h.pop_back();
        hook();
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

void at_program_end(void (*hook)()) { hooks().push_back(hook); }

void set_close_status(int status) { status_on_close = status; }
int close_status() { return status_on_close; }

void end_program_on_signals() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&set, s);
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
