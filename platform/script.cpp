/*
 * Turns the text of a script into a list of steps without performing any. A line is split at its
 * first space into a verb and the rest; the verb decides how the rest is checked and which fields
 * of the step are filled. The first bad line ends the parse with an error, and the steps before it
 * stay in the caller's list.
 */
#include "platform/script.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "platform/keyboard.h"
#include "platform/readable_text.h"

namespace platform {

std::vector<uint8_t> script_key_bytes(const std::string& name) {
    struct Named {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    using namespace key_code;
    static const Named table[] = {
        {"ESC", {ESC}},         {"ENTER", {ENTER}},       {"SPACE", {SPACE}},     {"BS", {BACKSPACE}},
        {"TAB", {TAB}},         {"UP", {0, UP}},          {"DOWN", {0, DOWN}},    {"LEFT", {0, LEFT}},
        {"RIGHT", {0, RIGHT}},  {"PGUP", {0, PAGE_UP}},   {"PGDN", {0, PAGE_DOWN}}, {"HOME", {0, HOME}},
        {"END", {0, END}},      {"F5", {0, F5}},
    };
    // One character stands for its own byte, case kept; the names in the table are all longer.
    if (name.size() == 1) return {uint8_t(name[0])};
    for (const auto& n : table)
        if (name == n.name) return n.bytes;
    // Capitals only: CTRL+A gives 1, CTRL+C 3 and CTRL+Z 26, while CTRL+c is unknown.
    if (name.size() == 6 && name.compare(0, 5, "CTRL+") == 0 && name[5] >= 'A' && name[5] <= 'Z')
        return {uint8_t(name[5] - 'A' + 1)};
    return {};
}

namespace {

bool parse_int(const std::string& s, int& out) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    // strtol reads an empty string as 0, hence the empty test; *end refuses a tail as in "12x". A
    // number too big for long comes back as its limit, so the range check refuses it too, before
    // the cast to int.
    if (s.empty() || *end || v < -100000 || v > 100000) return false;
    out = int(v);
    return true;
}

} // namespace

bool parse_script(const std::string& text, const std::string& name, std::vector<ScriptStep>& steps,
                  std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count as well, so that the number matches the line in the
        // script.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        line = line.substr(start);
        size_t space = line.find(' ');
        std::string verb = line.substr(0, space);
        std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        // rest keeps its blanks for type, while arg loses the trailing ones. Only the one space
        // after the verb is dropped, so "type  a" queues a blank and an a.
        std::string arg = rest;
        while (!arg.empty() && (arg.back() == ' ' || arg.back() == '\t')) arg.pop_back();
        ScriptStep step{};
        step.line = number;
        // Returns false so that a branch can report and leave in one statement.
        auto fail = [&](const std::string& why) {
            error = readable(name + ":" + std::to_string(number) + ": " + why);
            return false;
        };
        if (verb == "key") {
            step.kind = ScriptStep::keys;
            // A single blank typed as "key  " would be invisible; SPACE names it.
            step.bytes = script_key_bytes(arg);
            if (step.bytes.empty()) return fail("unknown key '" + arg + "'");
        } else if (verb == "type") {
            step.kind = ScriptStep::keys;
            // Taken byte for byte: "type ESC" queues three letters, not the Escape key.
            step.bytes.assign(rest.begin(), rest.end());
        } else if (verb == "mouse") {
            step.kind = ScriptStep::mouse_move;
            std::istringstream xy(arg);
            std::string xs, ys, extra;
            // extra catches a third word; a missing number leaves its string empty, which
            // parse_int refuses.
            xy >> xs >> ys >> extra;
            if (!parse_int(xs, step.x) || !parse_int(ys, step.y) || !extra.empty())
                return fail("mouse needs two whole numbers, X and Y");
        } else if (verb == "press") {
            step.kind = ScriptStep::press;
            // Left is 1 and right is 2, so both is their sum, 3.
            if (arg == "left") step.buttons = 1;
            else if (arg == "right") step.buttons = 2;
            else if (arg == "both") step.buttons = 3;
            else return fail("press takes left, right or both");
        } else if (verb == "release") {
            step.kind = ScriptStep::release;
            if (!arg.empty()) return fail("release takes nothing");
        } else if (verb == "wheel") {
            step.kind = ScriptStep::wheel;
            if (!parse_int(arg, step.notches) || step.notches == 0)
                return fail("wheel needs a whole number of notches, not 0");
        } else if (verb == "wait") {
            step.kind = ScriptStep::wait;
            char* end = nullptr;
            double seconds = std::strtod(arg.c_str(), &end);
            // !(seconds >= 0) refuses NaN as well as negative numbers; the upper limit refuses
            // infinity and keeps the milliseconds well inside int64_t.
            if (arg.empty() || *end || !(seconds >= 0) || seconds > 1e7)
                return fail("wait takes a number of seconds");
            // Rounded to the nearest millisecond: 0.25 gives 250, 0.0004 gives 0.
            step.wait_ms = int64_t(std::llround(seconds * 1000));
        } else if (verb == "screenshot" || verb == "screenshot-chart" || verb == "dump" || verb == "dump-overlays") {
            step.kind = verb == "dump"            ? ScriptStep::dump
                        : verb == "dump-overlays" ? ScriptStep::dump_overlays
                        : verb == "screenshot"    ? ScriptStep::screenshot
                                                  : ScriptStep::screenshot_chart;
            if (arg.empty()) return fail(verb + " needs a file name");
            step.path = arg;
        } else {
            return fail("unknown step '" + verb + "'");
        }
        steps.push_back(step);
    }
    return true;
}

} // namespace platform
