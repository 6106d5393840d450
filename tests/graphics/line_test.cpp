/*
 * Checks single pixels, solid chart lines and dashed pattern lines, first on cases worked by hand,
 * then against slow reference drawings. Each shape goes through drawn_on_both, whose `plane...`
 * pack lets one lambda call the drawing functions with or without a plane argument. Lines short
 * enough to step are compared with the stepped reference. For ends anywhere in the int range a
 * closed formula takes its place, after it has itself been compared with stepping. Whole screens
 * are compared, so a stray pixel fails a test as surely as a missing one.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "pixel_canvas.h"
#include "reference_graphics.h"
#include "chartview/chart_window.h"
#include "screen/graphics.h"

namespace {

// Rows lie one after another from the top. The coordinates must be on the screen: a negative one
// would turn into a huge index.
size_t pixel_index(int x, int y) { return size_t(y) * platform::SCREEN_WIDTH + size_t(x); }

TEST(PutPixel, WritesInsideTheScreenAndDropsEverythingElse) {
    struct Case {
        int x, y;
        bool drawn;
    };
    // The corners (0, 0) and (639, 479) are the last pixels that count; one step further in either
    // axis must draw nothing. The int extremes would overflow an index worked out before the
    // bounds check.
    const Case cases[] = {
        {0, 0, true},     {639, 479, true},   {640, 10, false},        {10, -1, false},
        {-1, 10, false},  {10, 480, false},   {INT_MIN, INT_MAX, false},
    };
    for (const Case& c : cases) {
        auto lit = lit_pixels(drawn_on_both([&](auto&... plane) { put_pixel(plane..., c.x, c.y, 14); }));
        EXPECT_EQ(lit.size(), c.drawn ? 1u : 0u) << c.x << "," << c.y;
    }
}

TEST(DrawChartLine, EqualEndsPlotOnePixel) {
    auto lit = lit_pixels(drawn_on_both([](auto&... plane) { draw_chart_line(plane..., 300, 200, 300, 200, 11); }));
    ASSERT_EQ(lit.size(), 1u);
    EXPECT_EQ(lit[0], std::make_pair(300, 200));
}

TEST(DrawChartLine, WindowDiagonalPlots465PixelsFromCornerToCorner) {
    Pixels p = drawn_on_both([](auto&... plane) {
        draw_chart_line(plane..., CHART_WIN_LEFT, CHART_WIN_TOP, CHART_WIN_RIGHT, CHART_WIN_BOTTOM, 11);
    });
    auto lit = lit_pixels(p);
    // A line sets one pixel per step of its longer axis, both ends included. The window is 465
    // pixels wide and less than that high, so its width gives the count.
    EXPECT_EQ(lit.size(), 465u);
    EXPECT_EQ(p[pixel_index(CHART_WIN_LEFT, CHART_WIN_TOP)], 11);
    EXPECT_EQ(p[pixel_index(CHART_WIN_RIGHT, CHART_WIN_BOTTOM)], 11);
}

TEST(DrawPatternLine, DashesFollowThePatternTable) {
    struct Case {
        int pattern;
        int on, off; // lengths of dash and gap along the line; off 0 for solid
    };
    // Pattern numbers outside the table, here -1, 7 and INT_MIN, must draw solid like pattern 0.
    // With `off` 0 the length 701 plays no part.
    const Case cases[] = {{6, 1, 1}, {1, 11, 11}, {5, 2, 2}, {0, 701, 0}, {-1, 701, 0}, {7, 701, 0}, {INT_MIN, 701, 0}};
    for (const Case& c : cases) {
        Pixels p = drawn_on_both([&](auto&... plane) { draw_pattern_line(plane..., 0, 100, 639, 100, 13, c.pattern); });
        for (int x = 0; x < 640; ++x) {
            // The line starts at x = 0, so x is also the step number. For pattern 5, steps 0 and 1
            // are lit, 2 and 3 dark, and so on.
            bool expected = c.off == 0 || x % (c.on + c.off) < c.on;
            ASSERT_EQ(p[pixel_index(x, 100)] == 13, expected) << "pattern " << c.pattern << " x " << x;
        }
    }
}

TEST(DrawPatternLine, DrawsOnBothSidesOfTheChartFrame) {
    // Row 10 lies above the chart window. Unlike chart lines, pattern lines are cut only at the
    // screen, so all 101 pixels from 100 to 200 must appear.
    Pixels p = drawn_on_both([](auto&... plane) { draw_pattern_line(plane..., 100, 10, 200, 10, 13, 0); });
    EXPECT_EQ(p[pixel_index(100, 10)], 13);
    EXPECT_EQ(p[pixel_index(CHART_WIN_LEFT - 1, 10)], 13);
    EXPECT_EQ(p[pixel_index(CHART_WIN_LEFT, 10)], 13);
    EXPECT_EQ(lit_pixels(p).size(), 101u);
}

TEST(DrawPatternLine, DashPhaseCountsFromTheFirstEndEvenOffScreen) {
    // Starting 5 steps left of the screen with dashes of 3: steps 0-2 on, 3-5 off,
    // so x = 0 is step 5 (off), x = 1-3 are on again.
    Pixels p = drawn_on_both([](auto&... plane) { draw_pattern_line(plane..., -5, 50, 20, 50, 13, 4); });
    // The trace goes on: x = 4 to 6 are steps 9 to 11, off, and x = 7 is step 12, on again.
    const bool expected[] = {false, true, true, true, false, false, false, true};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(p[pixel_index(x, 50)] == 13, expected[x]) << "x " << x;
}

// Lines between points of a lattice around the window: inside, on every edge,
// one pixel beyond it, off the screen.
TEST(FastLines, LatticeLinesMatchTheStepByStepLines) {
    // 169 and 633 are the window's edge columns, 19 and 444 its edge rows, each with the neighbour
    // just outside. 640 and 480 are the first column and row off the screen.
    const int xs[] = {-700, -1, 168, 169, 401, 633, 634, 640, 1500};
    const int ys[] = {-900, 0, 18, 19, 233, 444, 445, 480, 2000};
    std::vector<std::pair<int, int>> points;
    for (int x : xs)
        for (int y : ys) points.emplace_back(x, y);
    // Every ordered pair is drawn, so each line also runs backwards, which can round differently,
    // and each point is joined to itself.
    for (const auto& from : points) {
        for (const auto& to : points) {
            // Named: clang 14 lambdas cannot capture structured bindings.
            const int x1 = from.first, y1 = from.second, x2 = to.first, y2 = to.second;
            ASSERT_TRUE(drawn_on_both([&](auto&... plane) { draw_chart_line(plane..., x1, y1, x2, y2, 11); }) ==
                        drawn([&] { reference::draw_chart_line(x1, y1, x2, y2, 11); }))
                << x1 << "," << y1 << " - " << x2 << "," << y2;
            // The mask keeps the pattern within 0 to 7 for negative sums too: -1 & 7 is 7, one
            // past the table, which draws solid.
            int pattern = (x1 + y2) & 7;
            ASSERT_TRUE(
                drawn_on_both([&](auto&... plane) { draw_pattern_line(plane..., x1, y1, x2, y2, 13, pattern); }) ==
                drawn([&] { reference::draw_pattern_line(x1, y1, x2, y2, 13, pattern); }))
                << x1 << "," << y1 << " - " << x2 << "," << y2 << " pattern " << pattern;
        }
    }
}

TEST(FastLines, RandomLinesMatchTheStepByStepLines) {
    // A fixed seed, so a failing line comes up again on the next run.
    std::mt19937 rng(2024);
    for (int spread : {1000, 20000, 1 << 21}) {
        std::uniform_int_distribution<int> x_of(320 - spread, 320 + spread), y_of(240 - spread, 240 + spread);
        std::uniform_int_distribution<int> inside_x(CHART_WIN_LEFT, CHART_WIN_RIGHT), inside_y(CHART_WIN_TOP, CHART_WIN_BOTTOM);
        // The reference walks the whole line, millions of steps at the widest spread, so fewer of
        // those are drawn.
        int count = spread > 100000 ? 30 : 1500;
        for (int i = 0; i < count; ++i) {
            int x1 = x_of(rng), y1 = y_of(rng);
            // Half of the lines end in the window, the others anywhere.
            int x2 = i % 2 ? inside_x(rng) : x_of(rng), y2 = i % 2 ? inside_y(rng) : y_of(rng);
            ASSERT_TRUE(drawn_on_both([&](auto&... plane) { draw_chart_line(plane..., x1, y1, x2, y2, 11); }) ==
                        drawn([&] { reference::draw_chart_line(x1, y1, x2, y2, 11); }))
                << x1 << "," << y1 << " - " << x2 << "," << y2;
            // Since 2 and 7 share no factor, each pattern meets both kinds of line, those ending
            // in the window and those ending anywhere.
            int pattern = i % 7;
            ASSERT_TRUE(
                drawn_on_both([&](auto&... plane) { draw_pattern_line(plane..., x1, y1, x2, y2, 13, pattern); }) ==
                drawn([&] { reference::draw_pattern_line(x1, y1, x2, y2, 13, pattern); }))
                << x1 << "," << y1 << " - " << x2 << "," << y2 << " pattern " << pattern;
        }
    }
}

// Twice the product of two differences of up to 2^32 needs 65 bits or so, more than a long long
// holds.
__extension__ typedef __int128 wide;

// The pixels that a Bresenham line through the whole int range sets in a box,
// without stepping: after k steps the minor axis has moved floor(k d / D + 1/2),
// which the first part of the test checks against the stepped line.
struct Line {
    // Wider than int, because the difference between two int ends can reach 2^32 - 1.
    long long x1, y1, x2, y2;
};
// Calls `plot` with x, y and the step number for each step whose longer-axis coordinate lies in
// major_lo to major_hi. The work depends on that range and not on the line's length. The other
// coordinate isn't limited, so `plot` has to cut it.
template <typename Plot> void closed_form_line(const Line& l, long long major_lo, long long major_hi, Plot plot) {
    long long dx = std::llabs(l.x2 - l.x1), dy = std::llabs(l.y2 - l.y1);
    long long sx = l.x2 >= l.x1 ? 1 : -1, sy = l.y2 >= l.y1 ? 1 : -1;
    // At exactly 45 degrees x counts as the longer axis. Callers must choose their range by the
    // same test, or they would pass rows where columns are meant.
    bool steep = dx < dy;
    long long big = steep ? dy : dx, small = steep ? dx : dy;
    long long start = steep ? l.y1 : l.x1, step = steep ? sy : sx;
    for (long long major = major_lo; major <= major_hi; ++major) {
        long long k = (major - start) * step;
        // Below 0 is before the first end, above `big` is past the second.
        if (k < 0 || k > big) continue;
        long long m = big == 0 ? 0 : (long long)((wide(2) * k * small + big) / (wide(2) * big));
        if (steep) plot(l.x1 + sx * m, major, k);
        else plot(major, l.y1 + sy * m, k);
    }
}

TEST(FastLines, FarEndpointsSetTheSamePixelsAsTheWholeLine) {
    // The closed form agrees with stepping on lines short enough to step.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> near(-3000, 3000);
    for (int i = 0; i < 300; ++i) {
        Line l{near(rng), near(rng), near(rng), near(rng)};
        Pixels closed = drawn([&] {
            bool steep = std::llabs(l.x2 - l.x1) < std::llabs(l.y2 - l.y1);
            closed_form_line(l, steep ? CHART_WIN_TOP : CHART_WIN_LEFT, steep ? CHART_WIN_BOTTOM : CHART_WIN_RIGHT,
                             [](long long x, long long y, long long) {
                                 if (reference::inside_chart(x, y)) reference::plot(x, y, 11);
                             });
        });
        ASSERT_TRUE(closed == drawn([&] { reference::draw_chart_line(int(l.x1), int(l.y1), int(l.x2), int(l.y2), 11); }));
    }
    // Lines from anywhere in the int range through the window, solid and dashed.
    std::uniform_int_distribution<int> anywhere(INT_MIN, INT_MAX), inside_x(CHART_WIN_LEFT, CHART_WIN_RIGHT),
        inside_y(CHART_WIN_TOP, CHART_WIN_BOTTOM);
    // The third line drops one row in 2^31 steps, and does so exactly halfway, at x = 0, so the
    // window must show row 232 throughout. A rounding slip would put it in row 231.
    std::vector<Line> lines = {
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {INT_MAX, INT_MIN, INT_MIN, INT_MAX}, {-(1 << 30), 231, 1 << 30, 232},
        {400, -(1 << 30), 401, 1 << 30},      {INT_MIN, 200, 300, 201},             {-(1 << 30), -(1 << 30) + 7, 633, 444},
    };
    for (int i = 0; i < 200; ++i) {
        // The second end is drawn inside the window first, so the line is sure to reach it.
        Line l{anywhere(rng), anywhere(rng), inside_x(rng), inside_y(rng)};
        // Continue through the window to a far point on the other side (when it fits in an int).
        long long fx = l.x2 + (l.x2 - l.x1) / 3, fy = l.y2 + (l.y2 - l.y1) / 3;
        // The part added is a third as long as the first. The division may tilt the line a little,
        // which does no harm: the expected pixels are worked out from the final ends.
        if (fx >= INT_MIN && fx <= INT_MAX && fy >= INT_MIN && fy <= INT_MAX) l.x2 = fx, l.y2 = fy;
        lines.push_back(l);
    }
    for (const Line& l : lines) {
        bool steep = std::llabs(l.x2 - l.x1) < std::llabs(l.y2 - l.y1);
        Pixels solid = drawn([&] {
            closed_form_line(l, steep ? CHART_WIN_TOP : CHART_WIN_LEFT, steep ? CHART_WIN_BOTTOM : CHART_WIN_RIGHT,
                             [](long long x, long long y, long long) {
                                 if (reference::inside_chart(x, y)) reference::plot(x, y, 11);
                             });
        });
        ASSERT_TRUE(drawn_on_both([&](auto&... plane) {
                        draw_chart_line(plane..., int(l.x1), int(l.y1), int(l.x2), int(l.y2), 11);
                    }) == solid)
            << l.x1 << "," << l.y1 << " - " << l.x2 << "," << l.y2;
        Pixels dashed = drawn([&] {
            // Pattern lines are cut at the screen, so the range here spans the screen and not the
            // window.
            closed_form_line(l, 0, steep ? platform::SCREEN_HEIGHT - 1 : platform::SCREEN_WIDTH - 1,
                             [](long long x, long long y, long long k) {
                                 // Pattern 4 has dashes and gaps of three steps. The phase runs on
                                 // k, counted from a first end that may be billions of steps away,
                                 // so a line clipped before drawing must still know how many steps
                                 // it skipped.
                                 if (x >= 0 && x < platform::SCREEN_WIDTH && y >= 0 && y < platform::SCREEN_HEIGHT &&
                                     k % 6 < 3)
                                     reference::plot(x, y, 13);
                             });
        });
        ASSERT_TRUE(drawn_on_both([&](auto&... plane) {
                        draw_pattern_line(plane..., int(l.x1), int(l.y1), int(l.x2), int(l.y2), 13, 4);
                    }) == dashed)
            << l.x1 << "," << l.y1 << " - " << l.x2 << "," << l.y2;
    }
}

} // namespace
