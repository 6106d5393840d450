#pragma once
// Looks at an X display from outside, as a person would look at the screen.
#include <string>

// Whether a top-level window whose name starts with "orika" stands on the display.
bool orika_window_shown(const std::string& display_name);

// Whether an X server takes connections on the display.
bool x_display_answers(const std::string& display_name);
