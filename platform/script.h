#pragma once
// The steps of a scripted run, one a line.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct ScriptStep {
    enum Kind { keys, mouse_move, press, release, wheel, wait, screenshot, screenshot_chart, dump, dump_overlays } kind;
    std::vector<uint8_t> bytes; // keys: the bytes queued (an extended key is 0 and its scan code)
    int x = 0, y = 0;           // mouse_move
    int buttons = 0;            // press
    int notches = 0;            // wheel: away from the user positive
    int64_t wait_ms = 0;        // wait
    std::string path;           // screenshot, screenshot_chart, dump, dump_overlays
    int line = 0;
};

// False with a message naming the line when a step is not understood.
bool parse_script(const std::string& text, const std::string& name, std::vector<ScriptStep>& steps,
                  std::string& error);

// The key names a script understands, as bytes; empty when the name is unknown.
std::vector<uint8_t> script_key_bytes(const std::string& name);

} // namespace platform
