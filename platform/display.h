#pragma once
// The display back ends behind idle waits: an SDL2 window, or none (headless).
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A headless run's clock: a fake one that only the script's wait steps move (by
// the program's own time-outs, so runs are repeatable and take no real time), or
// the real one, where waits take real time and real receivers can deliver.
enum class HeadlessClock { fake, real };

struct DisplayOptions {
    bool headless = false;
    int scale = 0; // window: 0 for the largest whole factor that fits the display
    bool fullscreen = false;
    std::string script_path; // headless: the steps to take
    HeadlessClock clock = HeadlessClock::fake; // headless
};

// False with a message when the display cannot be had or the script is wrong.
bool display_start(const DisplayOptions& options, std::string& error);
void display_shutdown();
void display_set_title_note(const std::string& note);

// Which pictures a composed screen holds: the user's view has the overlay layers
// between the framebuffer and the mouse cursor; the chart's own leaves them out.
enum class ScreenView { as_seen, without_overlays };

// The screen, SCREEN_WIDTH x SCREEN_HEIGHT palette indexes: framebuffer, overlay
// layers (as_seen), and the mouse cursor when shown.
void compose_screen(uint8_t* screen, ScreenView view = ScreenView::as_seen);
std::vector<uint8_t> compose_screen(ScreenView view = ScreenView::as_seen);
// In the palette shown.
bool write_screenshot(const std::string& path, ScreenView view = ScreenView::as_seen);

} // namespace platform
