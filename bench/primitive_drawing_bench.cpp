// The drawing primitives on their own, without reading chart files: random
// lines (most of them crossing the window edge), dashed lines and circles of
// every size up to the window's, into the framebuffer and into an overlay plane;
// and the marks of 500 ships with their course vectors, as an overlay of AIS
// targets draws them.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/overlay.h"
#include "screen/graphics.h"
#include "screen/marks.h"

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

void chart_lines_into_overlay(benchmark::State& state) {
    platform::OverlayPlane plane;
    for (auto _ : state) {
        for (const Segment& g : segments()) draw_chart_line(plane, g.x1, g.y1, g.x2, g.y2, 11);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(segments().size()));
}

void circles_into_overlay(benchmark::State& state) {
    platform::OverlayPlane plane;
    for (auto _ : state) {
        for (const Segment& g : segments()) draw_circle(plane, g.x1, g.y1, (g.x2 & 511), 10);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(segments().size()));
}

// 500 targets over the window and a little around it: a solid triangle along the
// course and a vector of up to 60 pixels, the layer cleared first.
void ship_marks_into_overlay(benchmark::State& state) {
    struct Ship {
        ScreenPoint at;
        double course;
        int vector;
    };
    std::mt19937 rng(17);
    std::uniform_int_distribution<int> x(120, 680), y(0, 480), vector(0, 60);
    std::uniform_real_distribution<double> course(0, 360);
    std::vector<Ship> ships(500);
    for (Ship& s : ships) s = {{x(rng), y(rng)}, course(rng), vector(rng)};
    platform::OverlayPlane plane;
    for (auto _ : state) {
        plane.clear();
        for (const Ship& s : ships) {
            draw_course_triangle(plane, s.at, s.course, 16, 9, 15, MarkFill::solid);
            ScreenPoint end = point_along(s.at, s.course, s.vector);
            draw_chart_line(plane, s.at.x, s.at.y, end.x, end.y, 15);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(ships.size()));
}

} // namespace

BENCHMARK(chart_lines)->Unit(benchmark::kMicrosecond);
BENCHMARK(pattern_lines)->Unit(benchmark::kMicrosecond);
BENCHMARK(circles)->Unit(benchmark::kMicrosecond);
BENCHMARK(chart_lines_into_overlay)->Unit(benchmark::kMicrosecond);
BENCHMARK(circles_into_overlay)->Unit(benchmark::kMicrosecond);
BENCHMARK(ship_marks_into_overlay)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
