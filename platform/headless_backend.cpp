// The display without a window: a script replaces the user, and a fake clock the
// wall clock unless the run asks for the real one (to script a real receiver).
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <iostream>
#include <mutex>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/overlay.h"
#include "platform/program_end.h"
#include "platform/script.h"

namespace platform {
namespace {

// The result of fclose counts too, since buffered bytes may reach the disk only there.
bool write_text_file(const std::string& path, const std::string& text) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && written;
}

std::string console_grid_text() {
    std::string text;
    for (int r = 0; r < TEXT_ROWS; ++r) text += console_grid_row(r) + "\n";
    return text;
}

class HeadlessBackend final : public Backend {
public:
    HeadlessBackend(std::vector<ScriptStep> steps, HeadlessClock clock) : steps_(std::move(steps)), clock_(clock) {}

    // Input steps return, so that the program can react to them before the next step. Wait,
    // screenshot and dump steps go round the loop again within the same call.
    void idle_wait(int max_ms) override {
        for (;;) {
            // A wait of 250 ms met by calls with max_ms 100 moves the clock by 100, 100 and 50. A
            // max_ms of 0 still moves it by 1, otherwise a polling program would never get out of
            // the wait.
            if (clock_ == HeadlessClock::fake && wait_left_ms_ > 0) {
                // Time passes only inside a wait step, by the program's own time-outs.
                int64_t step = std::min<int64_t>(wait_left_ms_, max_ms > 0 ? max_ms : 1);
                clock_advance_fake(step);
                wait_left_ms_ -= step;
                // Called after both the clock and the remainder have moved, so listeners see the
                // new time.
                notify_clock_listeners();
                return;
            }
            if (clock_ == HeadlessClock::real && real_monotonic_ms() < wait_end_ms_) {
                sleep_in_wait(max_ms);
                return;
            }
            // The next step stays untaken until the program has read the keys of an earlier one,
            // so a screenshot cannot come before the keys it follows have been read.
            if (key_waiting()) return;
            // The indexing below relies on this call not returning.
            if (next_ >= steps_.size()) end_program(close_status());
            const ScriptStep& s = steps_[next_++];
            switch (s.kind) {
            case ScriptStep::keys:
                for (size_t i = 0; i < s.bytes.size(); ++i) {
                    // A 0 with a byte after it is an extended key: 0, 0x48 becomes
                    // key_push_extended(0x48). That route lets F5 reach the palette instead of the
                    // queue. A 0 at the very end goes in as a plain byte.
                    if (s.bytes[i] == 0 && i + 1 < s.bytes.size()) key_push_extended(s.bytes[++i]);
                    else key_push(s.bytes[i]);
                }
                return;
            case ScriptStep::mouse_move: mouse_driver_pointer_moved(s.x, s.y); return;
            case ScriptStep::press: mouse_driver_buttons_changed(s.buttons); return;
            case ScriptStep::release: mouse_driver_buttons_changed(0); return;
            case ScriptStep::wheel: mouse_driver_wheel_turned(s.notches); return;
            case ScriptStep::wait:
                // Only the wait is noted here; the next turn of the loop starts it. A wait of 0 ms
                // passes straight on to the following step.
                if (clock_ == HeadlessClock::fake) wait_left_ms_ = s.wait_ms;
                else wait_end_ms_ = real_monotonic_ms() + s.wait_ms;
                break;
            case ScriptStep::screenshot:
            case ScriptStep::screenshot_chart: {
                ScreenView view = s.kind == ScriptStep::screenshot ? ScreenView::as_seen : ScreenView::without_overlays;
                if (!write_screenshot(s.path, view)) std::cerr << "orika: cannot write the screenshot " << s.path << "\n";
                break;
            }
            case ScriptStep::dump:
                if (!write_text_file(s.path, console_grid_text()))
                    std::cerr << "orika: cannot write the text dump " << s.path << "\n";
                break;
            case ScriptStep::dump_overlays:
                if (!write_text_file(s.path, overlay_text_lines()))
                    std::cerr << "orika: cannot write the overlay texts " << s.path << "\n";
                break;
            }
        }
    }
    void pump() override {}

    // From the GPS reader threads: bytes have come, the program should look.
    void wake() override {
        std::lock_guard<std::mutex> lock(wake_mutex_);
        woken_ = true;
        wake_signal_.notify_one();
    }

private:
    // Real clock: sleeps until the wait step ends, the program's time-out passes or a source has bytes.
    void sleep_in_wait(int max_ms) {
        // Both limits can be zero or less by now, as the clock runs on after the caller's check;
        // the sleep below then becomes 0 ms.
        int64_t ms = std::min<int64_t>(wait_end_ms_ - real_monotonic_ms(), std::max(max_ms, 0));
        std::unique_lock<std::mutex> lock(wake_mutex_);
        // The woken_ condition catches a wake that came before this sleep began, and keeps a
        // spurious wake-up from ending it.
        wake_signal_.wait_for(lock, std::chrono::milliseconds(std::max<int64_t>(ms, 0)), [this] { return woken_; });
        woken_ = false;
    }

    std::vector<ScriptStep> steps_;
    HeadlessClock clock_;
    size_t next_ = 0;
    int64_t wait_left_ms_ = 0; // fake clock: what is left of the wait step
    int64_t wait_end_ms_ = 0;  // real clock: when the wait step ends (monotonic)
    std::mutex wake_mutex_;
    std::condition_variable wake_signal_;
    bool woken_ = false;
};

} // namespace

std::unique_ptr<Backend> make_headless_backend(const std::string& script_text, const std::string& script_name,
                                               std::string& error, HeadlessClock clock) {
    std::vector<ScriptStep> steps;
    if (!parse_script(script_text, script_name, steps, error)) return nullptr;
    // The script is parsed before this, so a faulty one leaves the clock alone. A clock that is
    // already fake keeps its time.
    if (clock == HeadlessClock::fake && !clock_is_fake()) clock_use_fake(clock_now_ms());
    return std::make_unique<HeadlessBackend>(std::move(steps), clock);
}

} // namespace platform
