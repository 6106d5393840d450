// The drawing primitives on their own, without reading chart files: random
// lines (most of them crossing the window edge), dashed lines and circles of
// every size up to the window's, into the framebuffer.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/framebuffer.h"
#include "screen/graphics.h"

namespace {

struct Segment {
    int x1, y1, x2, y2;
};

// Ends up to a window's width beyond the screen on every side.
const std::vector<Segment>& segments() {
    static const std::vector<Segment> s = [] {
        std::mt19937 rng(11);
        std::uniform_int_distribution<int> x(-640, 1280), y(-480, 960);
        std::vector<Segment> v(4096);
        for (Segment& g : v) g = {x(rng), y(rng), x(rng), y(rng)};
        return v;
    }();
    return s;
}

void chart_lines(benchmark::State& state) {
    for (auto _ : state) {
        for (const Segment& g : segments()) draw_chart_line(g.x1, g.y1, g.x2, g.y2, 11);
        benchmark::DoNotOptimize(platform::framebuffer().pixels.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(segments().size()));
}

void pattern_lines(benchmark::State& state) {
    for (auto _ : state) {
        int pattern = 0;
        for (const Segment& g : segments()) draw_pattern_line(g.x1, g.y1, g.x2, g.y2, 13, pattern++ % 7);
        benchmark::DoNotOptimize(platform::framebuffer().pixels.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(segments().size()));
}

void circles(benchmark::State& state) {
    for (auto _ : state) {
        for (const Segment& g : segments()) draw_circle(g.x1, g.y1, (g.x2 & 511), 10);
        benchmark::DoNotOptimize(platform::framebuffer().pixels.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(segments().size()));
}

} // namespace

BENCHMARK(chart_lines)->Unit(benchmark::kMicrosecond);
BENCHMARK(pattern_lines)->Unit(benchmark::kMicrosecond);
BENCHMARK(circles)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
