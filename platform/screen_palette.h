#pragma once
// The colours the screen's sixteen palette indexes are shown in, as the display's
// colour registers hold them: day (mode 12h's own), dusk (dimmed) and night (dark
// reds and greys, which leave the eyes used to the dark). A palette changes the
// colours only: the framebuffer, the overlays and every picture keep their indexes.
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace platform {

enum class ScreenPalette { day, dusk, night };
using PaletteColours = std::array<uint32_t, 16>; // 0xRRGGBB by palette index

const PaletteColours& palette_colours(ScreenPalette palette);
// "day", "dusk", "night".
std::string_view palette_name(ScreenPalette palette);

// The palette the screen is shown in, day until another is shown, and its colours.
ScreenPalette shown_palette();
const PaletteColours& shown_colours();
// From the next frame on, and in every screenshot.
void show_palette(ScreenPalette palette);

// What picks the palette from time to time (--palette auto): given the palette it
// called for last (day before the first call), the one it calls for now. It is
// asked at once and then at idle waits, at most once a minute of the clock, and
// its palette is shown when it calls for another, so that a palette chosen with
// F5 stands until then. An empty chooser asks nothing.
using PaletteChooser = std::function<ScreenPalette(ScreenPalette called_for_last)>;
void choose_palette_by(PaletteChooser chooser);
// Idle waits call it.
void choose_palette_if_due();

// Whether F5 cycles the palette; off until the program turns it on.
void set_palette_key(bool enabled);
// F5, which never reaches the screens: day, dusk, night, day ... when enabled.
void palette_key_pressed();

// Back to day, no chooser, F5 off (tests start from here).
void palette_reset();

} // namespace platform
