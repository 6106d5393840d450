// What the window back end spends per frame on scaling: the whole picture after a
// chart drawing, and the 16 rows a pointer move changes, at whole and smooth sizes.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/framebuffer.h"
#include "platform/picture_fit.h"
#include "platform/picture_scaler.h"

namespace {

void scale(benchmark::State& state, int width, int height, int first_row, int last_row) {
    std::vector<uint32_t> source(size_t(platform::SCREEN_WIDTH) * platform::SCREEN_HEIGHT);
    for (size_t i = 0; i < source.size(); ++i) source[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    platform::PictureRect r = platform::fit_picture(width, height);
    platform::PictureScaler scaler;
    scaler.set_size(r.width, r.height, r.smooth);
    std::vector<uint32_t> out(size_t(r.width) * size_t(r.height));
    for (auto _ : state) {
        auto rows = scaler.rows_for(first_row, last_row);
        scaler.draw_rows(source.data(), rows.first, rows.last, out.data(), r.width);
        benchmark::DoNotOptimize(out.data());
    }
}

BENCHMARK_CAPTURE(scale, whole_2x_frame, 1280, 960, 0, 479)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(scale, whole_2x_pointer_rows, 1280, 960, 200, 215)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(scale, smooth_1440x1080_frame, 1920, 1080, 0, 479)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(scale, smooth_1440x1080_pointer_rows, 1920, 1080, 200, 215)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
