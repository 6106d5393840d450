#pragma once
// What the window back end needs to know of X11 that SDL does not tell.
struct SDL_Window;

namespace platform {

// When the X server goes away (it ends, an ssh -X session drops) Xlib calls
// exit(), and the exit handlers would then wait on the dead connection for ever.
// With this the program ends at once instead, as end_program_display_lost does.
void end_program_when_x11_connection_breaks();

// Whether a window manager runs that acts on a request for full screen.
bool x11_window_manager_running(SDL_Window* window);

} // namespace platform
