// The overlay marks: corners worked by hand, solid marks filled from their own
// outline, the same mark wherever it stands, cut to the chart window. Every
// drawing here also checks that the framebuffer stays blank.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "pixel_canvas.h"
#include "reference_graphics.h"
#include "screen/bresenham.h"
#include "chartview/chart_window.h"
#include "screen/marks.h"

namespace {

// At least 212 pixels from every edge of the window, so a mark reaching no further than that is
// drawn here uncut. The tests that use it as a pattern for other places rely on this.
constexpr ScreenPoint MIDDLE{400, 231};

size_t pixel_index(long long x, long long y) { return size_t(y) * platform::SCREEN_WIDTH + size_t(x); }

// Each lit row's leftmost and rightmost pixel.
std::map<int, std::pair<int, int>> row_extents(const Pixels& p) {
    // The first pixel met in a row is both its ends, and later ones widen it, so the order of the
    // pixels doesn't matter.
    std::map<int, std::pair<int, int>> rows;
    for (auto [x, y] : lit_pixels(p)) {
        auto [it, fresh] = rows.try_emplace(y, x, x);
        it->second.first = std::min(it->second.first, x);
        it->second.second = std::max(it->second.second, x);
    }
    return rows;
}

// `p` moved by (dx, dy), cut to the chart window.
Pixels moved_into_window(const Pixels& p, long long dx, long long dy) {
    // Starts blank, and keeps each moved pixel's colour. The index is worked out only after the
    // window check, as a moved point may lie far off the screen.
    Pixels out{};
    for (auto [x, y] : lit_pixels(p))
        if (reference::inside_chart(x + dx, y + dy)) out[pixel_index(x + dx, y + dy)] = p[pixel_index(x, y)];
    return out;
}

TEST(Marks, TriangleCornersPointAlongTheCourse) {
    // Direction 0 points up the screen and angles grow clockwise, with y growing downwards. So at
    // 90 the tip lies 6 to the right and the right-hand aft corner 4 below. The table also holds
    // that -90 and 450 mean 270 and 90, and that zero or negative sizes shrink the mark to its one
    // pixel.
    struct Case {
        double direction;
        int length, width;
        ScreenPoint tip, right_aft, left_aft; // offsets from the mark's pixel
    };
    // sin 45 = 0.7071: tip (4.24, -4.24); aft corners -6 ahead and +-4 across:
    // (-4.24 + 2.83, 4.24 + 2.83) and (-4.24 - 2.83, 4.24 - 2.83).
    // sin 30 = 0.5, cos 30 = 0.866: tip (5, -8.66); aft (-5 + 4.33, 8.66 + 2.5), (-5 - 4.33, 8.66 - 2.5).
    const Case cases[] = {
        {0, 12, 8, {0, -6}, {4, 6}, {-4, 6}},        {90, 12, 8, {6, 0}, {-6, 4}, {-6, -4}},
        {180, 12, 8, {0, 6}, {-4, -6}, {4, -6}},     {270, 12, 8, {-6, 0}, {6, -4}, {6, 4}},
        {-90, 12, 8, {-6, 0}, {6, -4}, {6, 4}},      {450, 12, 8, {6, 0}, {-6, 4}, {-6, -4}},
        {45, 12, 8, {4, -4}, {-1, 7}, {-7, 1}},      {30, 20, 10, {5, -9}, {-1, 11}, {-9, 6}},
        {0, 0, 0, {0, 0}, {0, 0}, {0, 0}},           {0, -5, -3, {0, 0}, {0, 0}, {0, 0}},
        {0, 5000, 0, {0, -512}, {0, 512}, {0, 512}}, // held at MARK_SIZE_LIMIT
    };
    for (const Case& c : cases) {
        auto at = [&](ScreenPoint o) { return ScreenPoint{MIDDLE.x + o.x, MIDDLE.y + o.y}; };
        const ScreenPoint corners[] = {at(c.tip), at(c.right_aft), at(c.left_aft)};
        // The sides run from tip to right aft, to left aft and back to the tip. The direction of
        // each matters, since halves round away from a line's start: (0,0) to (2,1) passes through
        // (1,1), but (2,1) to (0,0) through (1,0).
        Pixels expected = drawn([&] {
            for (int i = 0; i < 3; ++i) {
                const ScreenPoint &a = corners[i], &b = corners[(i + 1) % 3];
                reference::draw_chart_line(a.x, a.y, b.x, b.y, 12);
            }
        });
        Pixels got = drawn_in_overlay([&](platform::OverlayPlane& plane) {
            draw_course_triangle(plane, MIDDLE, c.direction, c.length, c.width, 12, MarkFill::outline);
        });
        EXPECT_TRUE(got == expected) << "direction " << c.direction << " length " << c.length << " width " << c.width;
    }
}

TEST(Marks, DiamondAndRoundMarkOutlines) {
    // At size 0 the four sides fall together on one pixel, as does the circle.
    for (int size : {0, 1, 2, 3, 7, 40}) {
        const int x = MIDDLE.x, y = MIDDLE.y;
        Pixels diamond = drawn([&] {
            reference::draw_chart_line(x, y - size, x + size, y, 14);
            reference::draw_chart_line(x + size, y, x, y + size, 14);
            reference::draw_chart_line(x, y + size, x - size, y, 14);
            reference::draw_chart_line(x - size, y, x, y - size, 14);
        });
        EXPECT_TRUE(drawn_in_overlay([&](platform::OverlayPlane& plane) {
                        draw_diamond(plane, MIDDLE, size, 14, MarkFill::outline);
                    }) == diamond)
            << "half size " << size;
        // A round mark's outline must be the same circle that draw_circle makes, pixel for pixel.
        Pixels circle = drawn([&] { reference::draw_circle(x, y, size, 10); });
        EXPECT_TRUE(drawn_in_overlay([&](platform::OverlayPlane& plane) {
                        draw_round_mark(plane, MIDDLE, size, 10, MarkFill::outline);
                    }) == circle)
            << "radius " << size;
    }
}

// A mark of each kind, outline or solid, drawn at `at`.
struct Mark {
    // Only the first letter chooses the shape; the whole word serves the failure messages. `size`
    // is a triangle's length, a diamond's half size or a round mark's radius, and `direction` and
    // `width` count for triangles alone.
    const char* kind;
    double direction;
    int size, width;
    void draw(platform::OverlayPlane& plane, ScreenPoint at, MarkFill fill) const {
        if (kind[0] == 't') draw_course_triangle(plane, at, direction, size, width, 12, fill);
        else if (kind[0] == 'd') draw_diamond(plane, at, size, 12, fill);
        else draw_round_mark(plane, at, size, 12, fill);
    }
};

std::vector<Mark> many_marks() {
    std::vector<Mark> marks;
    // The fraction keeps the angles off whole degrees: 10 becomes 10 + 3/7. The size pairs include
    // a single pixel and a triangle ten times as wide as it is long.
    for (int direction = 0; direction < 360; direction += 2)
        for (auto [length, width] : {std::pair{9, 6}, {16, 9}, {1, 1}, {4, 40}, {150, 70}})
            marks.push_back({"triangle", direction + (direction % 7) / 7.0, length, width});
    for (int size = 0; size <= 60; ++size) {
        marks.push_back({"diamond", 0, size, 0});
        marks.push_back({"round", 0, size, 0});
    }
    // A large circle that still fits around MIDDLE, where 212 pixels are free on the narrowest
    // side.
    marks.push_back({"round", 0, 200, 0});
    return marks;
}

TEST(Marks, SolidMarksFillEachRowBetweenTheOutlinesEnds) {
    for (const Mark& m : many_marks()) {
        Pixels outline = drawn_in_overlay([&](platform::OverlayPlane& p) { m.draw(p, MIDDLE, MarkFill::outline); });
        Pixels solid = drawn_in_overlay([&](platform::OverlayPlane& p) { m.draw(p, MIDDLE, MarkFill::solid); });
        const auto rows = row_extents(outline);
        // Equal row ends alone would let a solid mark have holes, so the pixels are counted too. A
        // row from 398 to 402 must hold five, and as none lies outside the ends, the right total
        // leaves no gap.
        ASSERT_EQ(row_extents(solid), rows) << m.kind << " " << m.direction << " " << m.size << " " << m.width;
        size_t between = 0;
        for (auto [y, ends] : rows) between += size_t(ends.second - ends.first + 1);
        ASSERT_EQ(lit_pixels(solid).size(), between) << m.kind << " " << m.direction << " " << m.size;
    }
}

TEST(Marks, AMarkAnywhereIsTheMarkInTheMiddleCutToTheWindow) {
    // The window's corners, spots just outside its edges where part of a mark still shows, and far
    // points where nothing does. At the int extremes, adding a mark's own size to its place would
    // overflow int.
    const ScreenPoint places[] = {
        {CHART_WIN_LEFT, CHART_WIN_TOP},           {CHART_WIN_RIGHT, CHART_WIN_BOTTOM}, {CHART_WIN_LEFT - 3, 200},
        {CHART_WIN_RIGHT + 5, 300},                {300, CHART_WIN_TOP - 2},            {250, CHART_WIN_BOTTOM + 4},
        {CHART_WIN_LEFT - 30, CHART_WIN_TOP - 30}, {5, 470},                            {-5000, 231},
        {400, 1 << 30},                            {INT_MIN, INT_MAX},                  {INT_MAX, INT_MIN},
    };
    // Each fits in the window when it stands in the middle.
    const Mark marks[] = {{"triangle", 0, 16, 9}, {"triangle", 137.5, 16, 9}, {"triangle", 300, 150, 70},
                          {"diamond", 0, 6, 0},   {"diamond", 0, 190, 0},     {"round", 0, 5, 0}};
    for (const Mark& m : marks) {
        for (MarkFill fill : {MarkFill::outline, MarkFill::solid}) {
            // Drawn once for each mark and fill, then moved to each place as the expected picture.
            Pixels middle = drawn_in_overlay([&](platform::OverlayPlane& p) { m.draw(p, MIDDLE, fill); });
            for (ScreenPoint at : places) {
                Pixels there = drawn_in_overlay([&](platform::OverlayPlane& p) { m.draw(p, at, fill); });
                // The shift is taken in long long, because INT_MIN - 400 doesn't fit in an int.
                ASSERT_TRUE(there == moved_into_window(middle, (long long)at.x - MIDDLE.x, (long long)at.y - MIDDLE.y))
                    << m.kind << " " << m.direction << " at " << at.x << "," << at.y << " solid "
                    << (fill == MarkFill::solid);
            }
        }
    }
}

TEST(Marks, ALargestMarkCoversTheWindowAndNothingElse) {
    // Both edges belong to the window, hence the + 1: 465 columns by 426 rows are 198,090 pixels.
    size_t window_pixels = size_t(CHART_WIN_RIGHT - CHART_WIN_LEFT + 1) * size_t(CHART_WIN_BOTTOM - CHART_WIN_TOP + 1);
    // The window's farthest corner is about 316 pixels from MIDDLE, so a disc held at the limit
    // still covers it all. INT_MAX checks that the radius is cut down before it is squared or
    // added to anything.
    for (int radius : {MARK_SIZE_LIMIT, 4000, INT_MAX}) {
        Pixels p = drawn_in_overlay([&](platform::OverlayPlane& plane) {
            draw_round_mark(plane, MIDDLE, radius, 12, MarkFill::solid);
        });
        auto lit = lit_pixels(p);
        EXPECT_EQ(lit.size(), window_pixels) << "radius " << radius;
        for (auto [x, y] : lit) ASSERT_TRUE(reference::inside_chart(x, y)) << x << "," << y;
    }
    // Held at the limit: the circle of radius 1024 around a point as far off.
    const ScreenPoint off{CHART_WIN_LEFT - MARK_SIZE_LIMIT + 10, 231};
    Pixels held = drawn_in_overlay([&](platform::OverlayPlane& plane) {
        draw_round_mark(plane, off, 1 << 20, 12, MarkFill::outline);
    });
    EXPECT_TRUE(held == drawn([&] { reference::draw_circle(off.x, off.y, MARK_SIZE_LIMIT, 12); }));
    // Two blank pictures would also be equal, so the arc must be seen to be there.
    EXPECT_FALSE(lit_pixels(held).empty());
}

TEST(Marks, NoDirectionNoTriangle) {
    // None of these has a sine or cosine to place the corners by, so nothing at all may be drawn,
    // not even the middle pixel.
    for (double d : {NAN, INFINITY, -INFINITY}) {
        EXPECT_TRUE(lit_pixels(drawn_in_overlay([&](platform::OverlayPlane& p) {
                        draw_course_triangle(p, MIDDLE, d, 12, 8, 12, MarkFill::solid);
                    })).empty());
    }
}

TEST(Marks, PointAlongADirection) {
    struct Case {
        ScreenPoint from;
        double direction, distance;
        ScreenPoint expected;
    };
    // The offset is rounded, not the sum: half a pixel up from 231 gives 230. A direction or
    // distance that isn't finite leaves the point where it is. A distance too long for int stops
    // one short of the end of the range, at INT_MAX - 1 or INT_MIN + 1.
    const Case cases[] = {
        {{400, 231}, 0, 10, {400, 221}},
        {{400, 231}, 90, 10, {410, 231}},
        {{400, 231}, 180, 10, {400, 241}},
        {{400, 231}, 270, 10, {390, 231}},
        {{400, 231}, -90, 10, {390, 231}},
        {{400, 231}, 45, 10, {407, 224}},   // 7.07 each way
        {{400, 231}, 90, -3, {397, 231}},   // backwards
        {{400, 231}, 0, 0.5, {400, 230}},   // halves away from the pixel
        {{400, 231}, NAN, 10, {400, 231}},
        {{400, 231}, 0, INFINITY, {400, 231}},
        {{400, 231}, 0, 1e12, {400, INT_MIN + 1}},
        {{400, 231}, 90, 1e12, {INT_MAX - 1, 231}},
        {{INT_MAX, 0}, 90, 5, {INT_MAX, 0}}, // no room that way
    };
    for (const Case& c : cases) {
        ScreenPoint p = point_along(c.from, c.direction, c.distance);
        EXPECT_EQ(p.x, c.expected.x) << c.direction << " " << c.distance;
        EXPECT_EQ(p.y, c.expected.y) << c.direction << " " << c.distance;
    }
    // Cut short, the far point keeps the direction: 45 degrees stays 45 degrees.
    ScreenPoint far = point_along({400, 231}, 135, 1e15);
    EXPECT_EQ(far.x, INT_MAX - 1) << "x, farther from its end of the range, is cut first";
    // Both offsets must be shortened by the same factor. If x and y were each cut at the end of
    // the range on their own, the offsets would differ by 400 - 231 = 169, and the direction would
    // bend.
    EXPECT_NEAR(double(far.x) - 400, double(far.y) - 231, 1.0);
}

// The row extents behind the solid marks, against the stepped shapes over their whole length.
TEST(Marks, RowExtentsAreThoseOfTheSteppedShapes) {
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> coordinate(-3000, 3000);
    for (int i = 0; i < 400; ++i) {
        // Every fifth line is level, so a single row has to hold its whole length.
        const long long x1 = coordinate(rng), y1 = coordinate(rng), x2 = coordinate(rng), y2 = i % 5 ? coordinate(rng) : y1;
        std::map<long long, std::pair<long long, long long>> rows;
        // Stepping visits each pixel of the line, which gives the true ends of every row without
        // any formula.
        reference::step_line(x1, y1, x2, y2, [&](long long x, long long y) {
            auto [it, fresh] = rows.try_emplace(y, x, x);
            it->second = {std::min(it->second.first, x), std::max(it->second.second, x)};
        });
        // Two rows beyond each end are asked for as well, and there the function must answer that
        // the line has no pixel.
        for (long long y = std::min(y1, y2) - 2; y <= std::max(y1, y2) + 2; ++y) {
            int64_t left = 0, right = 0;
            const bool any = bresenham::line_extent_in_row(x1, y1, x2, y2, y, left, right);
            auto it = rows.find(y);
            ASSERT_EQ(any, it != rows.end()) << x1 << "," << y1 << " - " << x2 << "," << y2 << " row " << y;
            // The ends are compared only when the function reports a pixel in the row; otherwise
            // `left` and `right` carry no meaning.
            if (any) {
                ASSERT_EQ(std::make_pair((long long)left, (long long)right), it->second) << "row " << y;
            }
        }
    }
    // Every radius up to 100, where rounding shows the most shapes, then steps of 37 to keep the
    // run short.
    for (long long r = 0; r <= 3000; r += r < 100 ? 1 : 37) {
        std::map<long long, long long> widest;
        // A new row starts at 0, and no point of the quadrant has a smaller `a`, so the maximum is
        // right from the first point on.
        reference::step_circle(r, [&](long long a, long long b) { widest[b] = std::max(widest[b], a); });
        const bresenham::QuadrantCircle circle(r);
        for (auto [b, a] : widest) ASSERT_EQ(circle.widest_in_row(b), a) << "radius " << r << " row " << b;
        // Rows 0 to r make r + 1. Without this count, a row missing from the stepped circle would
        // simply go unchecked in the loop above.
        ASSERT_EQ(widest.size(), size_t(r + 1)) << "every row of the quadrant has a point";
    }
}

} // namespace
