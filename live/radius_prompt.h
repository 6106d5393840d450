#pragma once
// The question for the anchor's swinging radius: whole metres typed over the
// status line, Backspace to correct, Enter to take (empty: the default), Escape
// to drop the anchor watch unset.
#include <string>

namespace ais {

constexpr int RADIUS_DIGITS = 4; // up to 9999 m

struct RadiusPrompt {
    bool open = false;
    std::string digits;
};

enum class PromptStep { editing, accepted, cancelled };

void open_radius_prompt(RadiusPrompt& prompt);
// Every key is the prompt's while it is open.
PromptStep radius_prompt_key(RadiusPrompt& prompt, int key);
// The radius taken: the digits, or the default when none were typed.
float prompt_radius_m(const RadiusPrompt& prompt);

} // namespace ais
