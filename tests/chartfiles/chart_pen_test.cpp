// The chart pen leaves out segments that lie wholly beyond one side of the
// window, and those within the pixel the last one ended on. It may leave out
// only what would draw nothing: any polyline must give the pixels of drawing
// every one of its segments.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "chart_files_fixture.h"
#include "chartfiles/chart_segment.h"

namespace {

using ChartPenTest = ChartFilesTest;

struct Position {
    float lat, lon;
};

Pixels drawn_with_pen(const chartview::ChartView& view, const std::vector<Position>& line) {
    return drawn([&] {
        ChartPen pen(view, 11);
        for (const Position& p : line) pen.draw_to(p.lat, p.lon);
    });
}

Pixels drawn_segment_by_segment(const chartview::ChartView& view, const std::vector<Position>& line) {
    return drawn([&] {
        for (size_t i = 1; i < line.size(); ++i)
            draw_chart_segment(view, chart_point(view, line[i - 1].lat, line[i - 1].lon),
                               chart_point(view, line[i].lat, line[i].lon), 11);
    });
}

// Floats on both sides of edge + pixels * per_pixel, where the pen's side tests turn.
void add_floats_around(std::vector<float>& values, long double edge, long double per_pixel) {
    for (int pixels = -1; pixels <= 3; ++pixels) {
        float f = float(edge + pixels * per_pixel);
        for (int i = 0; i < 2; ++i) f = std::nextafter(f, -INFINITY);
        for (int i = 0; i < 5; ++i, f = std::nextafter(f, INFINITY)) values.push_back(f);
    }
}

// Polylines whose positions are either anywhere within three window sizes of
// the window or on the floats around its edges.
std::vector<std::vector<Position>> random_polylines(const chartview::ChartView& v, unsigned seed) {
    std::vector<float> lats, lons;
    add_floats_around(lats, v.lat_north, v.lat_per_pixel);
    add_floats_around(lats, v.lat_south, -(long double)v.lat_per_pixel);
    add_floats_around(lons, v.lon_west, -(long double)v.lon_per_pixel);
    add_floats_around(lons, v.lon_east, v.lon_per_pixel);
    const float height = v.lat_north - v.lat_south, width = v.lon_east - v.lon_west;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> lat_anywhere(v.lat_south - 3 * height, v.lat_north + 3 * height);
    std::uniform_real_distribution<float> lon_anywhere(v.lon_west - 3 * width, v.lon_east + 3 * width);
    std::uniform_int_distribution<size_t> lat_edge(0, lats.size() - 1), lon_edge(0, lons.size() - 1);
    std::uniform_int_distribution<int> kind(0, 3);
    std::vector<std::vector<Position>> lines(40);
    for (auto& line : lines)
        for (int i = 0; i < 60; ++i) {
            const int k = kind(rng);
            line.push_back({k & 1 ? lats[lat_edge(rng)] : lat_anywhere(rng), k & 2 ? lons[lon_edge(rng)] : lon_anywhere(rng)});
        }
    return lines;
}

// Walks in steps of up to a pixel and a half, as a coast at its region's scale
// goes: many steps stay within a pixel. Walks of two and three positions too.
std::vector<std::vector<Position>> small_step_walks(const chartview::ChartView& v, unsigned seed) {
    const float height = v.lat_north - v.lat_south, width = v.lon_east - v.lon_west;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> lat_start(v.lat_south - 0.1f * height, v.lat_north + 0.1f * height);
    std::uniform_real_distribution<float> lon_start(v.lon_west - 0.1f * width, v.lon_east + 0.1f * width);
    std::uniform_real_distribution<float> step(-1.5f, 1.5f);
    std::vector<std::vector<Position>> lines(60);
    for (size_t n = 0; n < lines.size(); ++n) {
        Position p{lat_start(rng), lon_start(rng)};
        for (size_t i = 0, length = n % 3 == 0 ? 2 + n % 2 : 80; i < length; ++i) {
            lines[n].push_back(p);
            p.lat += step(rng) * v.lat_per_pixel * (n % 3 == 0 ? 0.1f : 1.0f);
            p.lon += step(rng) * v.lon_per_pixel * (n % 3 == 0 ? 0.1f : 1.0f);
        }
    }
    return lines;
}

TEST_F(ChartPenTest, LeavesOutOnlySegmentsThatDrawNothing) {
    struct View {
        const char* what;
        float lon_center, lat_center, range_minutes;
    };
    const View views[] = {
        {"region 4", 139.45f, 35.2f, 8.0f},
        {"region 8", 132.35f, 33.0f, 180.0f},
        {"a thousandth of region 8", 130.57f, 33.57f, 0.18f},
        {"across the date line", 179.59f, 51.0f, 60.0f},
    };
    for (const View& view : views) {
        use_view(view.lon_center, view.lat_center, view.range_minutes);
        int lines_drawing_something = 0;
        std::vector<std::vector<Position>> lines = random_polylines(chart_view, 11);
        for (std::vector<Position>& walk : small_step_walks(chart_view, 12)) lines.push_back(std::move(walk));
        for (const std::vector<Position>& line : lines) {
            const Pixels expected = drawn_segment_by_segment(chart_view, line);
            EXPECT_TRUE(drawn_with_pen(chart_view, line) == expected) << view.what;
            lines_drawing_something += expected != drawn([] {});
        }
        EXPECT_GT(lines_drawing_something, 0) << view.what; // the fixture reaches the window
    }
}

} // namespace
