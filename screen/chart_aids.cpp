#include "screen/chart_aids.h"

#include "platform/overlay.h"
#include "screen/grid_labels.h"
#include "screen/label_space.h"
#include "screen/scale_bar.h"

namespace {
platform::OverlayPlane& aids_layer() { return platform::overlay(platform::OverlayLayer::chart_aids); }
constexpr int INSET = 2; // the aids keep this far inside the window's edges
} // namespace

void draw_chart_aids(const chartview::ChartView& v) {
    platform::OverlayPlane& plane = aids_layer();
    plane.clear();
    LabelSpace space({v.win_left + INSET, v.win_top + INSET, v.win_right + 1 - INSET, v.win_bottom + 1 - INSET});
    // The bar first: a corner of its own, which the latitudes' labels then keep clear of.
    draw_scale_bar(plane, space, v);
    draw_grid_labels(plane, space, v);
}

void clear_chart_aids() { aids_layer().clear(); }
