// The full chart drawing with the program's own primitives: lines and circles
// clipped to the window before they are stepped.
#include "chart_drawing_scenario.h"

CHART_DRAWING_BENCHMARKS("full_chart_drawing");

BENCHMARK_MAIN();
