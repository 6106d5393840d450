#pragma once
// A receiver for demonstrations: a vessel making way at 6 knots on a circle about
// the centre of the chart, reporting GGA and RMC once a second at 4800 bit/s.
#include <cstdint>
#include <memory>

#include "chartview/chart_view.h"
#include "platform/gps_source/gps_source.h"

// Its sentences from the first whole second at or after start_ms on, circling the
// centre of the chart.
std::unique_ptr<platform::PacedStream> make_simulated_receiver(int64_t start_ms, const chartview::ChartView& chart);
