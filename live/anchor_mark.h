#pragma once
// The anchor on the chart: its swinging circle, never smaller than
// MIN_ANCHOR_CIRCLE_PX so that it shows on a coastal chart (where 50 m is a
// pixel), a dot at the anchor and, beside the circle on the side away from the
// ship, the distance and true bearing from the last renewed position to the
// anchor ("23m 245ﾟ"), where that has room clear of the other overlays' texts.
#include <string>

#include "ais/anchor_watch.h"
#include "chartview/chart_view.h"
#include "platform/overlay.h"
#include "screen/marks.h"

namespace ais {

constexpr int MIN_ANCHOR_CIRCLE_PX = 6;

// "0m ---ﾟ" until the ship has moved a metre from the anchor; code page 932.
std::string anchor_readout_text(const AnchorWatch& anchor);

void draw_anchor(platform::OverlayPlane& plane, const chartview::ChartView& chart, const AnchorWatch& anchor,
                 ScreenPoint ship, uint8_t colour);

} // namespace ais
