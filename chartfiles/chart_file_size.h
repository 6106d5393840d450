#pragma once
// The most a chart file (COAST, LIGHT and ADDIT) may hold. The largest bundled
// one, COAST\WJAPAN.CT3, has 7.7 MB: a finer chart has room eight times over,
// and a file larger than this is no chart.
#include <cstdint>

constexpr int64_t MAX_CHART_FILE_BYTES = int64_t(64) << 20;
