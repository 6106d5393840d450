#pragma once
// Looks at an X display from outside, as a person would look at the screen,
// and types on its keyboard.
#include <sys/types.h>

#include <string>

// A private X server (Debian's xvfb) on a display number it picks itself.
// -noreset: a server that resets when its last client leaves refuses connections
// meanwhile, and the test's own looks at the screen come and go.
class Xvfb {
public:
    Xvfb();
    ~Xvfb() { stop(); }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    const std::string& display() const { return display_; }
    void stop();

private:
    pid_t pid_ = -1;
    std::string display_;
};

// Whether a top-level window whose name starts with "orika" stands on the display.
bool orika_window_shown(const std::string& display_name);

// That window's title; empty when there is none.
std::string orika_window_title(const std::string& display_name);

// A key (an X keysym such as XK_F12) pressed and released in that window.
bool press_key_in_orika_window(const std::string& display_name, unsigned long keysym);

// Whether an X server takes connections on the display.
bool x_display_answers(const std::string& display_name);
