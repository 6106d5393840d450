#pragma once
// How the recording screen has its chart drawn anew: the chart drawing is the
// application's, above the screens, which hands the recording this.
#include "live/chart_picks.h"

namespace live {

class ChartRedraw {
public:
    virtual ~ChartRedraw() = default;
    // The chart at that place, as a chart move to it draws it but over the
    // chart's own area only (its frame and window), the recording's texts left
    // as they are. Keys typed meanwhile are kept for the recording, but Escape,
    // which stops the drawing as always. Then what stands over the chart goes on
    // it anew: the followed route, and every companion's (chart_redrawn).
    virtual void redraw_chart(const ChartPlace& place) = 0;
};

} // namespace live
