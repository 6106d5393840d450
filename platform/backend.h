#pragma once
// Internal to the platform: what a display back end does at idle waits.
#include <memory>
#include <string>

#include "platform/display.h"

namespace platform {

class Backend {
public:
    virtual ~Backend() = default;
    virtual void idle_wait(int max_ms) = 0;
    virtual void pump() = 0;
    virtual void wake() = 0;
    virtual void set_title_note(const std::string&) {}
};

Backend* current_backend();
void set_backend(std::unique_ptr<Backend> backend);

std::unique_ptr<Backend> make_headless_backend(const std::string& script_text, const std::string& script_name,
                                               std::string& error, HeadlessClock clock = HeadlessClock::fake);
std::unique_ptr<Backend> make_window_backend(int scale, bool fullscreen, std::string& error);

void notify_clock_listeners();

} // namespace platform
