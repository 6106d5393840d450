#pragma once
// The integer Bresenham line and quadrant circle, stepped only where they meet a
// box of pixels, with the pixels of the whole shape there. Inside screen/ only:
// the primitives step them into the framebuffer or an overlay plane, and the
// filled marks take their outline's extent in each row from them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace bresenham {

// Products of two pixel distances (up to 2^32 each) need more than 64 bits.
__extension__ typedef __int128 wide_int;

// A rectangle of pixels, bounds inclusive.
struct PixelBox {
    int64_t left, right, top, bottom;
};

inline wide_int floor_div(wide_int n, wide_int d) { // d > 0
    wide_int q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}

inline wide_int ceil_div(wide_int n, wide_int d) { return -floor_div(-n, d); }

// The offsets t >= 0 for which origin + direction * t lies in [lo, hi].
inline void offsets_inside(int64_t origin, int direction, int64_t lo, int64_t hi, int64_t& t_lo, int64_t& t_hi) {
    t_lo = direction > 0 ? lo - origin : origin - hi;
    t_hi = direction > 0 ? hi - origin : origin - lo;
    t_lo = std::max<int64_t>(t_lo, 0);
}

// A line from (x1, y1) to (x2, y2): after k steps of the major axis (distance
// D) the minor axis (distance d) has moved m(k) = floor((2 k d + D) / 2D).
struct LineSteps {
    int64_t major_distance, minor_distance;
    int sx, sy;
    bool steep; // y is the major axis

    LineSteps(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
        const int64_t dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
        sx = x2 >= x1 ? 1 : -1;
        sy = y2 >= y1 ? 1 : -1;
        steep = dx < dy;
        major_distance = steep ? dy : dx;
        minor_distance = steep ? dx : dy;
    }

    // Narrows [k_lo, k_hi] to the steps whose minor offset m(k) lies in [m_lo, m_hi]
    // (0 <= m_lo, m_hi <= d): m(k) >= m_lo from k = ceil((2 m_lo - 1) D / 2d), and
    // m(k) <= m_hi up to k = floor(((2 m_hi + 1) D - 1) / 2d).
    void narrow_to_minor(int64_t m_lo, int64_t m_hi, int64_t& k_lo, int64_t& k_hi) const {
        const wide_int twice_minor = wide_int(2) * minor_distance;
        if (m_lo > 0) k_lo = std::max(k_lo, int64_t(ceil_div(wide_int(2 * m_lo - 1) * major_distance, twice_minor)));
        if (m_hi < minor_distance)
            k_hi = std::min(k_hi, int64_t(floor_div(wide_int(2 * m_hi + 1) * major_distance - 1, twice_minor)));
    }

    int64_t minor_after(int64_t k) const {
        if (major_distance == 0) return 0;
        return int64_t((wide_int(2) * k * minor_distance + major_distance) / (wide_int(2) * major_distance));
    }
};

// The line from (x1, y1) to (x2, y2), both ends included, stepped only where it
// lies in the box: visit(x, y, step) gets each such pixel with its step count
// along the whole line. The error term after k steps is 2d - 2D + (2 k d + D)
// mod 2D, so stepping can start where the line enters the box.
template <typename Visit> void step_line_in_box(int x1, int y1, int x2, int y2, const PixelBox& box, Visit visit) {
    if ((x1 < box.left && x2 < box.left) || (x1 > box.right && x2 > box.right) || (y1 < box.top && y2 < box.top) ||
        (y1 > box.bottom && y2 > box.bottom))
        return;
    const LineSteps line(x1, y1, x2, y2);
    const int sx = line.sx, sy = line.sy;
    const bool steep = line.steep;
    const int64_t major_distance = line.major_distance, minor_distance = line.minor_distance;

    int64_t k_lo, k_hi, m_lo, m_hi;
    if (steep) {
        offsets_inside(y1, sy, box.top, box.bottom, k_lo, k_hi);
        offsets_inside(x1, sx, box.left, box.right, m_lo, m_hi);
    } else {
        offsets_inside(x1, sx, box.left, box.right, k_lo, k_hi);
        offsets_inside(y1, sy, box.top, box.bottom, m_lo, m_hi);
    }
    k_hi = std::min(k_hi, major_distance);
    m_hi = std::min(m_hi, minor_distance);
    if (k_lo > k_hi || m_lo > m_hi) return;
    line.narrow_to_minor(m_lo, m_hi, k_lo, k_hi);
    if (k_lo > k_hi) return;

    int64_t m = 0, e = 2 * minor_distance - major_distance;
    if (k_lo > 0) {
        const wide_int twice_major = wide_int(2) * major_distance;
        wide_int t = wide_int(2) * k_lo * minor_distance + major_distance;
        m = int64_t(t / twice_major);
        e = 2 * minor_distance - 2 * major_distance + int64_t(t % twice_major);
    }
    int64_t x = steep ? x1 + sx * m : x1 + sx * k_lo;
    int64_t y = steep ? y1 + sy * k_lo : y1 + sy * m;
    const int64_t major_x = steep ? 0 : sx, major_y = steep ? sy : 0;
    const int64_t minor_x = steep ? sx : 0, minor_y = steep ? 0 : sy;
    for (int64_t k = k_lo; k <= k_hi; ++k) {
        visit(x, y, k);
        if (e < 0) {
            e += 2 * minor_distance;
        } else {
            e += 2 * (minor_distance - major_distance);
            x += minor_x;
            y += minor_y;
        }
        x += major_x;
        y += major_y;
    }
}

// The leftmost and rightmost pixel that the line from (x1, y1) to (x2, y2) sets
// in row y, without stepping; false when it sets none there.
inline bool line_extent_in_row(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t y, int64_t& left,
                               int64_t& right) {
    const LineSteps line(x1, y1, x2, y2);
    const int64_t offset = (y - y1) * line.sy;
    if (line.steep) { // one pixel a row
        if (offset < 0 || offset > line.major_distance) return false;
        left = right = x1 + line.sx * line.minor_after(offset);
        return true;
    }
    if (offset < 0 || offset > line.minor_distance) return false;
    int64_t k_lo = 0, k_hi = line.major_distance;
    line.narrow_to_minor(offset, offset, k_lo, k_hi);
    if (k_lo > k_hi) return false;
    left = std::min(x1 + line.sx * k_lo, x1 + line.sx * k_hi);
    right = std::max(x1 + line.sx * k_lo, x1 + line.sx * k_hi);
    return true;
}

// Bresenham's quadrant circle of radius r visits (a, b) from (0, r) to (r, 0),
// choosing the next of (a+1, b), (a+1, b-1), (a, b-1) with the least error
// |a^2 + b^2 - r^2|. Where b > a it sets one point per column, b the integer
// nearest the root of r^2 - a^2 (never halfway between two integers); where
// a > b one point per row, mirrored; on the diagonal at most one point, found
// by stepping once from the last column above it. So the part of each quadrant
// that lies in the window is found without stepping around the whole circle.
class QuadrantCircle {
public:
    explicit QuadrantCircle(int64_t r) : r_(r), r2_(wide_int(r) * r) {
        last_column_ = int64_t(std::sqrt(double(r) * double(r) / 2.0));
        while (last_column_ + 1 <= r_ && row_of_column(last_column_ + 1) > last_column_ + 1) ++last_column_;
        while (last_column_ >= 0 && row_of_column(last_column_) <= last_column_) --last_column_;
        if (last_column_ < 0) {
            diagonal_ = 0; // radius 0: the centre alone
        } else {
            int64_t a = last_column_, b = row_of_column(a), d = error_after(a, b);
            step(a, b, d);
            diagonal_ = a == b ? a : -1;
        }
    }

    // Calls put(a, b) for every point of the quadrant with a in [a_lo, a_hi] and b in [b_lo, b_hi].
    template <typename Put> void visit(int64_t a_lo, int64_t a_hi, int64_t b_lo, int64_t b_hi, Put put) const {
        a_lo = std::max<int64_t>(a_lo, 0);
        b_lo = std::max<int64_t>(b_lo, 0);
        if (a_lo > a_hi || b_lo > b_hi) return;
        visit_columns(a_lo, a_hi, b_lo, b_hi, put);
        visit_columns(b_lo, b_hi, a_lo, a_hi, [&](int64_t row, int64_t column) { put(column, row); });
        if (diagonal_ >= a_lo && diagonal_ <= a_hi && diagonal_ >= b_lo && diagonal_ <= b_hi) put(diagonal_, diagonal_);
    }

    // The largest a of the quadrant's points in row b (0 <= b <= r; every such row has one).
    // Below the diagonal the row's one point; above it the last column of the row,
    // which is in the part of one point per column, since rows there fall by at most one.
    int64_t widest_in_row(int64_t b) const {
        if (b <= last_column_) return row_of_column(b);
        if (b == diagonal_) return b;
        return std::min(last_column_, last_column_at_or_above(b));
    }

private:
    static int64_t ceil_sqrt(wide_int n) { // n >= 0
        int64_t s = int64_t(std::sqrt(double(n)));
        while (s > 0 && wide_int(s - 1) * (s - 1) >= n) --s;
        while (wide_int(s) * s < n) ++s;
        return s;
    }
    int64_t row_of_column(int64_t a) const {
        wide_int n = r2_ - wide_int(a) * a;
        int64_t s = ceil_sqrt(n);
        if (wide_int(s) * s > n) --s; // now the floor of the root
        return n <= wide_int(s) * s + s ? s : s + 1;
    }
    // The first column whose point lies at or below row b (b >= 0).
    int64_t first_column_at_or_below(int64_t b) const {
        wide_int n = r2_ - wide_int(b) * b - b;
        return n <= 0 ? 0 : ceil_sqrt(n);
    }
    // The last column whose point lies at or above row b (b >= 1); -1 when none.
    int64_t last_column_at_or_above(int64_t b) const {
        wide_int n = r2_ - wide_int(b) * b + b;
        return n <= 0 ? -1 : ceil_sqrt(n) - 1;
    }
    int64_t error_after(int64_t a, int64_t b) const {
        return int64_t(wide_int(a + 1) * (a + 1) + wide_int(b - 1) * (b - 1) - r2_);
    }
    static void step(int64_t& a, int64_t& b, int64_t& d) {
        bool horizontal = false, diagonal = false;
        if (d < 0) {
            horizontal = 2 * (d + b) - 1 <= 0;
            diagonal = !horizontal;
        } else {
            diagonal = d == 0 || 2 * (d - a) - 1 <= 0;
        }
        if (horizontal) {
            ++a;
            d += 2 * a + 1;
        } else if (diagonal) {
            ++a;
            --b;
            d += 2 * (a - b) + 2;
        } else {
            --b;
            d -= 2 * b - 1;
        }
    }
    // The points above the diagonal with column in [c_lo, c_hi] and row in [v_lo, v_hi].
    template <typename Put> void visit_columns(int64_t c_lo, int64_t c_hi, int64_t v_lo, int64_t v_hi, Put put) const {
        int64_t from = std::max(c_lo, first_column_at_or_below(v_hi));
        int64_t to = std::min(c_hi, last_column_);
        if (v_lo > 0) to = std::min(to, last_column_at_or_above(v_lo));
        if (from > to) return;
        int64_t a = from, b = row_of_column(a), d = error_after(a, b);
        while (a <= to) {
            put(a, b);
            step(a, b, d);
        }
    }

    int64_t r_;
    wide_int r2_;
    int64_t last_column_; // the last column above the diagonal; -1 for radius 0
    int64_t diagonal_;    // the diagonal point's coordinate, or -1
};

} // namespace bresenham
