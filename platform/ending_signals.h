#pragma once
// Internal to the platform: the signals that end the program, and a hold on
// them for work that must leave nothing half done (files being written).
#include <signal.h>

namespace platform {

constexpr int ENDING_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};

// While one lives, this thread holds back those of the ending signals that are
// not ignored. The work asks whether one came and stops; when the hold ends, a
// signal that came takes its course (by default it ends the program at once).
class EndingSignalsHeld {
public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

    bool one_came() const;

private:
    sigset_t held_, before_;
};

} // namespace platform
