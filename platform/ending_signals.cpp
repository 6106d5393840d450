#include "platform/ending_signals.h"

#include <pthread.h>

namespace platform {

EndingSignalsHeld::EndingSignalsHeld() {
    sigemptyset(&held_);
    for (int s : ENDING_SIGNALS) {
        // An ignored signal held back would wait as if it had come (nohup's SIGHUP).
        struct sigaction action {};
        if (::sigaction(s, nullptr, &action) == 0 && action.sa_handler != SIG_IGN) sigaddset(&held_, s);
    }
    pthread_sigmask(SIG_BLOCK, &held_, &before_);
}

EndingSignalsHeld::~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

bool EndingSignalsHeld::one_came() const {
    sigset_t pending;
    if (sigpending(&pending) != 0) return false;
    for (int s : ENDING_SIGNALS)
        if (sigismember(&held_, s) && sigismember(&pending, s)) return true;
    return false;
}

} // namespace platform
