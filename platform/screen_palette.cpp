#include "platform/screen_palette.h"

#include <optional>

#include "platform/clock.h"
#include "platform/framebuffer.h"

namespace platform {
namespace {

// Every colour of the day at three fifths of its level.
constexpr PaletteColours DUSK = {
    0x000000, 0x000066, 0x006600, 0x006666, 0x660000, 0x660066, 0x663300, 0x666666,
    0x333333, 0x333399, 0x339933, 0x339999, 0x993333, 0x993399, 0x999933, 0x999999,
};

// No green or blue above the red, and nothing brighter than a tenth of the day's
// white (relative luminance, BT.709 primaries, linear sRGB). The roles keep
// colours apart: text and track a pale red, the coast red, lights and the own
// ship orange, danger the reddest, targets a warm grey, the grid a faint line.
constexpr PaletteColours NIGHT = {
    0x000000, 0x381018, 0x403018, 0x482828, 0x680000, 0x600040, 0x6C3000, 0x504444,
    0x302828, 0x6C3C64, 0x64503E, 0xA01410, 0xB40000, 0x981060, 0x943A00, 0x8A4238,
};

constexpr int64_t CHOICE_INTERVAL_MS = 60 * 1000;

struct PaletteState {
    ScreenPalette shown = ScreenPalette::day;
    PaletteChooser chooser;
    ScreenPalette called_for = ScreenPalette::day;
    std::optional<int64_t> chosen_at_ms; // the clock at the chooser's last call
    bool key_enabled = false;
};

PaletteState& state() {
    static PaletteState s;
    return s;
}

} // namespace

const PaletteColours& palette_colours(ScreenPalette palette) {
    switch (palette) {
    case ScreenPalette::dusk: return DUSK;
    case ScreenPalette::night: return NIGHT;
    case ScreenPalette::day: break;
    }
    return MODE12H_PALETTE;
}

std::string_view palette_name(ScreenPalette palette) {
    switch (palette) {
    case ScreenPalette::dusk: return "dusk";
    case ScreenPalette::night: return "night";
    case ScreenPalette::day: break;
    }
    return "day";
}

ScreenPalette shown_palette() { return state().shown; }

const PaletteColours& shown_colours() { return palette_colours(state().shown); }

void show_palette(ScreenPalette palette) {
    if (state().shown == palette) return;
    state().shown = palette;
    // The indexes stay as they are; the display must present them again in the new colours.
    framebuffer().dirty = true;
}

void choose_palette_by(PaletteChooser chooser) {
    PaletteState& s = state();
    s.chooser = std::move(chooser);
    s.called_for = ScreenPalette::day;
    s.chosen_at_ms.reset();
    choose_palette_if_due();
}

void choose_palette_if_due() {
    PaletteState& s = state();
    if (!s.chooser) return;
    int64_t now = clock_now_ms();
    // A clock set back asks again at once.
    if (s.chosen_at_ms && now >= *s.chosen_at_ms && now - *s.chosen_at_ms < CHOICE_INTERVAL_MS) return;
    bool first = !s.chosen_at_ms;
    s.chosen_at_ms = now;
    ScreenPalette wanted = s.chooser(s.called_for);
    if (first || wanted != s.called_for) show_palette(wanted);
    s.called_for = wanted;
}

void set_palette_key(bool enabled) { state().key_enabled = enabled; }

void palette_key_pressed() {
    if (!state().key_enabled) return;
    switch (state().shown) {
    case ScreenPalette::day: show_palette(ScreenPalette::dusk); break;
    case ScreenPalette::dusk: show_palette(ScreenPalette::night); break;
    case ScreenPalette::night: show_palette(ScreenPalette::day); break;
    }
}

void palette_reset() {
    state() = PaletteState{};
}

} // namespace platform
