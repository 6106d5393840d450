/*
 * Edits the digits of a radius key by key and reports whether the entry goes on, was accepted or
 * was cancelled; closing leaves the digits in place, so prompt_radius_m can still be read
 * afterwards.
 */
#include "live/radius_prompt.h"

#include "ais/anchor_watch.h"
#include "screen/text_screen.h"

namespace ais {
namespace {

constexpr int KEY_ENTER = 0x0D;
constexpr int KEY_BACKSPACE = 0x08;

} // namespace

void open_radius_prompt(RadiusPrompt& prompt) {
    prompt.open = true;
    prompt.digits.clear();
}

PromptStep radius_prompt_key(RadiusPrompt& prompt, int key) {
    if (key == KEY_ESC) {
        prompt.open = false;
        return PromptStep::cancelled;
    }
    // Enter on "0" fails this test and leaves the prompt open.
    if (key == KEY_ENTER && prompt_radius_m(prompt) >= 1) {
        prompt.open = false;
        return PromptStep::accepted;
    }
    if (key == KEY_BACKSPACE && !prompt.digits.empty()) prompt.digits.pop_back();
    if (key >= '0' && key <= '9' && prompt.digits.size() < size_t(RADIUS_DIGITS)) prompt.digits += char(key);
    return PromptStep::editing;
}

float prompt_radius_m(const RadiusPrompt& prompt) {
    // An empty entry stands for the default radius, which also keeps std::stoi from throwing on
    // empty text.
    return prompt.digits.empty() ? DEFAULT_ANCHOR_RADIUS_M : float(std::stoi(prompt.digits));
}

} // namespace ais
