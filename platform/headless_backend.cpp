// The display without a window: a script replaces the user, a fake clock the wall clock.
#include <cstdio>
#include <iostream>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/program_end.h"
#include "platform/script.h"

namespace platform {
namespace {

bool write_dump(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    for (int r = 0; r < TEXT_ROWS; ++r) {
        std::string row = console_grid_row(r);
        std::fwrite(row.data(), 1, row.size(), f);
        std::fputc('\n', f);
    }
    return std::fclose(f) == 0;
}

class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {}

    void idle_wait(int max_ms) override {
        for (;;) {
            if (wait_left_ms_ > 0) {
                // Time passes only inside a wait step, by the program's own time-outs.
                int64_t step = std::min<int64_t>(wait_left_ms_, max_ms > 0 ? max_ms : 1);
                clock_advance_fake(step);
                wait_left_ms_ -= step;
                notify_clock_listeners();
                return;
            }
            if (key_waiting()) return;
            if (next_ >= steps_.size()) end_program(close_status());
            const ScriptStep& s = steps_[next_++];
            switch (s.kind) {
            case ScriptStep::keys:
                for (uint8_t b : s.bytes) key_push(b);
                return;
            case ScriptStep::mouse_move: mouse_driver_pointer_moved(s.x, s.y); return;
            case ScriptStep::press: mouse_driver_buttons_changed(s.buttons); return;
            case ScriptStep::release: mouse_driver_buttons_changed(0); return;
            case ScriptStep::wait: wait_left_ms_ = s.wait_ms; break;
            case ScriptStep::screenshot:
            case ScriptStep::screenshot_chart: {
                ScreenView view = s.kind == ScriptStep::screenshot ? ScreenView::as_seen : ScreenView::without_overlays;
                if (!write_screenshot(s.path, view)) std::cerr << "orika: cannot write the screenshot " << s.path << "\n";
                break;
            }
            case ScriptStep::dump:
                if (!write_dump(s.path)) std::cerr << "orika: cannot write the text dump " << s.path << "\n";
                break;
            }
        }
    }
    void pump() override {}
    void wake() override {}

private:
    std::vector<ScriptStep> steps_;
    size_t next_ = 0;
    int64_t wait_left_ms_ = 0;
};

} // namespace

std::unique_ptr<Backend> make_headless_backend(const std::string& script_text, const std::string& script_name,
                                               std::string& error) {
    std::vector<ScriptStep> steps;
    if (!parse_script(script_text, script_name, steps, error)) return nullptr;
    if (!clock_is_fake()) clock_use_fake(clock_now_ms());
    return std::make_unique<HeadlessBackend>(std::move(steps));
}

} // namespace platform
