#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "pixel_canvas.h"
#include "reference_graphics.h"
#include "chartview/chart_window.h"
#include "screen/graphics.h"

namespace {

using PointSet = std::set<std::pair<int, int>>;

PointSet lit_set(const Pixels& p) {
    auto v = lit_pixels(p);
    return PointSet(v.begin(), v.end());
}

constexpr int CX = 400, CY = 231;

TEST(DrawCircle, SmallRadiiMarkTheSpecifiedPixels) {
    struct Case {
        int radius;
        PointSet offsets;
    };
    const Case cases[] = {
        {0, {{0, 0}}},
        {1, {{0, -1}, {0, 1}, {-1, 0}, {1, 0}}},
        {2, {{0, -2}, {0, 2}, {-1, -2}, {1, -2}, {-1, 2}, {1, 2}, {-2, -1}, {-2, 1}, {2, -1}, {2, 1}, {-2, 0}, {2, 0}}},
    };
    for (const Case& c : cases) {
        PointSet expected;
        for (auto [dx, dy] : c.offsets) expected.insert({CX + dx, CY + dy});
        Pixels p = drawn_on_both([&](auto&... plane) { draw_circle(plane..., CX, CY, c.radius, 10); });
        EXPECT_EQ(lit_set(p), expected) << "radius " << c.radius;
    }
}

TEST(DrawCircle, NegativeRadiusDrawsNothing) {
    EXPECT_TRUE(lit_pixels(drawn_on_both([](auto&... plane) { draw_circle(plane..., CX, CY, -3, 10); })).empty());
}

TEST(DrawCircle, UsesTheColourAndKeepsTheRestOfTheScreen) {
    platform::framebuffer_clear();
    put_pixel(0, 0, 9);
    draw_circle(CX, CY, 1, 30); // only the low four bits reach the screen
    const auto& px = platform::framebuffer().pixels;
    EXPECT_EQ(px[0], 9);
    EXPECT_EQ(px[size_t(CY - 1) * platform::SCREEN_WIDTH + CX], 30 & 15);
    Pixels both = drawn_on_both([](auto&... plane) { draw_circle(plane..., CX, CY, 1, 30); });
    EXPECT_EQ(both[size_t(CY - 1) * platform::SCREEN_WIDTH + CX], 30 & 15) << "an overlay plane too";
}

// Centres inside, on and beyond every edge and corner of the window.
const std::pair<int, int> PROBE_CENTRES[] = {
    {CX, CY},
    {CHART_WIN_LEFT, CHART_WIN_TOP},
    {CHART_WIN_RIGHT, CHART_WIN_BOTTOM},
    {CHART_WIN_LEFT - 1, CY},
    {CHART_WIN_RIGHT + 1, CY},
    {CX, CHART_WIN_TOP - 1},
    {CX, CHART_WIN_BOTTOM + 1},
    {CHART_WIN_LEFT - 120, CHART_WIN_TOP - 80},
    {CHART_WIN_RIGHT + 200, CHART_WIN_BOTTOM + 35},
    {5, 470},
    {-300, CY},
    {CX, 900},
};

TEST(DrawCircle, EveryRadiusUpTo400MatchesTheStepByStepCircle) {
    for (const auto& centre : PROBE_CENTRES) {
        const int cx = centre.first, cy = centre.second; // named: clang 14 lambdas cannot capture structured bindings
        for (int r = 0; r <= 400; ++r) {
            Pixels fast = drawn_on_both([&](auto&... plane) { draw_circle(plane..., cx, cy, r, 10); });
            Pixels slow = drawn([&] { reference::draw_circle(cx, cy, r, 10); });
            ASSERT_TRUE(fast == slow) << "centre " << cx << "," << cy << " radius " << r;
        }
    }
}

TEST(DrawCircle, LargeCirclesCrossingTheWindowMatchTheStepByStepCircle) {
    std::mt19937 rng(12345);
    int drawn_some = 0;
    for (int i = 0; i < 300; ++i) {
        int r = std::uniform_int_distribution<int>(300, 40000)(rng);
        // A centre at about the radius from some window pixel, so the outline crosses the window.
        double angle = std::uniform_real_distribution<double>(0, 2 * M_PI)(rng);
        int px = std::uniform_int_distribution<int>(CHART_WIN_LEFT, CHART_WIN_RIGHT)(rng);
        int py = std::uniform_int_distribution<int>(CHART_WIN_TOP, CHART_WIN_BOTTOM)(rng);
        int cx = px + int(std::lround(r * std::cos(angle))), cy = py + int(std::lround(r * std::sin(angle)));
        Pixels fast = drawn_on_both([&](auto&... plane) { draw_circle(plane..., cx, cy, r, 10); });
        Pixels slow = drawn([&] { reference::draw_circle(cx, cy, r, 10); });
        ASSERT_TRUE(fast == slow) << "centre " << cx << "," << cy << " radius " << r;
        drawn_some += !lit_pixels(fast).empty();
    }
    EXPECT_GT(drawn_some, 250);
}

TEST(DrawCircle, RadiusOfTenMillionMatchesTheStepByStepCircle) {
    const int r = 10'000'000;
    // The window on the outline at the top, the right, near 45 degrees and near 30 degrees.
    const std::pair<int, int> centres[] = {
        {CX, CY + r},
        {CX - r, CY},
        {CX - 7071068, CY + 7071068},
        {CX - 8660254, CY - 5000000},
    };
    for (const auto& centre : centres) {
        const int cx = centre.first, cy = centre.second;
        Pixels fast = drawn_on_both([&](auto&... plane) { draw_circle(plane..., cx, cy, r, 10); });
        Pixels slow = drawn([&] { reference::draw_circle(cx, cy, r, 10); });
        EXPECT_FALSE(lit_pixels(slow).empty());
        ASSERT_TRUE(fast == slow) << "centre " << cx << "," << cy;
    }
}

// Whether (a, b) of a quadrant lies on the circle of radius r away from the
// diagonal: one point per column above it, one per row below it, each the
// integer nearest the root (checked against the stepped circle below).
__extension__ typedef __int128 wide;
bool nearest_root_is(wide n, long long v) {
    // v is nearest to the root of n when (v - 1/2)^2 < n < (v + 1/2)^2, in integers:
    return v >= 0 && (v == 0 || wide(v) * v - v < n) && n <= wide(v) * v + v;
}
bool on_quadrant_off_diagonal(long long a, long long b, long long r) {
    wide r2 = wide(r) * r;
    return b > a ? nearest_root_is(r2 - wide(a) * a, b) : nearest_root_is(r2 - wide(b) * b, a);
}

TEST(DrawCircle, OffDiagonalRuleAgreesWithTheSteppedCircle) {
    for (long long r : {0LL, 1LL, 2LL, 3LL, 4LL, 5LL, 7LL, 10LL, 99LL, 100LL, 1000LL, 4097LL, 65537LL, 1000003LL}) {
        // Every stepped point off the diagonal obeys the rule ...
        long long stepped = 0;
        reference::step_circle(r, [&](long long a, long long b) {
            if (a == b) return;
            ++stepped;
            ASSERT_TRUE(on_quadrant_off_diagonal(a, b, r)) << "r " << r << " (" << a << "," << b << ")";
        });
        // ... and there are as many of them as the rule has points.
        long long by_rule = 0;
        for (long long n = 0; n <= r; ++n) {
            wide square = wide(r) * r - wide(n) * n;
            long long root = (long long)std::sqrt((long double)square);
            for (long long v = std::max(0LL, root - 1); v <= root + 1; ++v)
                if (v > n && nearest_root_is(square, v)) by_rule += 2; // (n, v) and its mirror (v, n)
        }
        EXPECT_EQ(stepped, by_rule) << "r " << r;
    }
}

TEST(DrawCircle, HugeRadiiDrawExactlyTheOutlinePixelsInTheWindow) {
    // Centres at (dx, dy) from the window's centre pixel, radius their distance.
    const std::pair<long long, long long> offsets[] = {
        {0, (1 << 30) - 3},                   // the window at the top of the circle
        {-(1 << 30) + 100, 0},                // at its right
        {1000, -2147483647LL + 50},           // at its bottom, nearly the largest radius
        {-1299038106, 750000000},             // 30 degrees above the x axis
        {-600000000, 900000000},              // about 56 degrees
        {-2000, 2147481000},                  // the window near its top, radius near 2^31
    };
    struct Case {
        long long cx, cy;
        int r;
    };
    std::vector<Case> cases;
    for (auto [dx, dy] : offsets) {
        long double r = std::sqrt((long double)dx * dx + (long double)dy * dy);
        cases.push_back({CX + dx, CY + dy, int(std::llround(r))});
    }
    for (const Case& c : cases) {
        Pixels fast = drawn_on_both([&](auto&... plane) { draw_circle(plane..., int(c.cx), int(c.cy), c.r, 10); });
        size_t lit = 0;
        for (int y = CHART_WIN_TOP; y <= CHART_WIN_BOTTOM; ++y) {
            for (int x = CHART_WIN_LEFT; x <= CHART_WIN_RIGHT; ++x) {
                long long a = std::llabs(x - c.cx), b = std::llabs(y - c.cy);
                ASSERT_NE(a, b) << "the case must keep the window off the diagonal";
                bool expected = on_quadrant_off_diagonal(a, b, c.r);
                bool got = fast[size_t(y) * platform::SCREEN_WIDTH + size_t(x)] != 0;
                ASSERT_EQ(got, expected) << "pixel " << x << "," << y << " centre " << c.cx << "," << c.cy;
                lit += got;
            }
        }
        EXPECT_GT(lit, 0u) << "centre " << c.cx << "," << c.cy;
        EXPECT_EQ(lit, lit_pixels(fast).size()) << "nothing outside the window";
    }
}

} // namespace
