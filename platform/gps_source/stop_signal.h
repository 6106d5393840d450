#pragma once
// Tells a reader thread to end, also in the middle of a wait.
#include <atomic>

namespace platform {

class StopSignal {
public:
    StopSignal();
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    void raise();
    bool raised() const { return raised_; }
    // Sleeps up to ms; true when the signal was raised.
    bool wait(int ms) const;
    // Readable once raised, for waits on several descriptors.
    int fd() const { return fd_; }

private:
    int fd_;
    std::atomic<bool> raised_{false};
};

} // namespace platform
