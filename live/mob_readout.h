#pragma once
// The MOB on the screen (overlay layer mob): the mark on the chart, and in the
// chart window's top right corner the mark's time over large figures of the
// magnetic bearing and the distance from the boat to it (by the planner's
// sailing, as the route's readout and the autopilot get them) and the time
// since; the question and the notices over the status line.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "live/mob_mark.h"

namespace live {

// The readout's four lines: " MOB hh:mm:ss", "BRG  123ﾟM", "DST  0.45M" and
// "  +0:12:34" (10 columns each but the first, in code page 932); the bearing is
// "---" while the boat is within 0.005 mile of the mark, the figures are blank
// without a boat's position.
std::array<std::string, 4> mob_readout_texts(const MobMark& mark, const track::RecordClock& clock,
                                             std::optional<BoatPosition> boat, float variation, int64_t now_ms);

// The layer kept up to date wherever the MOB is shown (the recording screen, the
// main menu): drawn anew when told of a change, and each second while a mark or
// a notice stands (the time since, the notice's end), the boat where
// boat_position puts it.
class MobLayer {
public:
    void changed() { changed_ = true; }
    void update(const MobParts& parts, int64_t now_ms);

private:
    bool changed_ = true;
    int64_t drawn_second_ = -1; // of the program's clock
};

void clear_mob_layer();

} // namespace live
