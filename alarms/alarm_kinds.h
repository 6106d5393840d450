#pragma once
// How each kind of alarm reaches a person on the program's own screen: whether
// the top line shows it, and how the bell sounds it. The helm view shows and
// sounds every kind alike.
#include <string_view>

#include "alarms/alarm_list.h"

namespace alarms {

enum class TopLine : uint8_t {
    none,               // the screen shows it in its own words (the danger circle's title)
    until_acknowledged, // a target's approach: the warning goes, the target stays red
    while_standing,     // the anchor: the distance stays shown until back inside
};

enum class Bell : uint8_t {
    screens_own,  // the screen rings it itself (the danger circle, at every pass)
    once,         // when raised
    every_second, // from its raising until acknowledged
};

struct KindPresentation {
    std::string_view name; // for the helm view: "anchor", "collision", ...
    TopLine top_line;
    Bell bell;
};

const KindPresentation& presentation(AlarmKind kind);

} // namespace alarms
