#include "alarms/alarm_kinds.h"

#include <array>

namespace alarms {
namespace {

// By AlarmKind; the order of the kinds is also the top line's: the first kind
// standing is shown, over the others. A person in the water comes first; then
// that the position itself is not current, which every other watch relies on.
constexpr std::array<KindPresentation, ALARM_KIND_COUNT> KINDS = {{
    {"mob", TopLine::until_acknowledged, Bell::every_second},
    {"gps_lost", TopLine::until_acknowledged, Bell::once},
    {"anchor", TopLine::while_standing, Bell::every_second},
    {"collision", TopLine::until_acknowledged, Bell::once},
    {"danger", TopLine::none, Bell::screens_own},
    {"arrival", TopLine::none, Bell::once},
}};

} // namespace

const KindPresentation& presentation(AlarmKind kind) { return KINDS[size_t(kind)]; }

} // namespace alarms
