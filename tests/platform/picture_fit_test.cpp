// Where the picture stands on displays of the sizes people have, and which screen
// pixel the pointer is on at every scale.
#include <gtest/gtest.h>

#include <random>

#include "platform/framebuffer.h"
#include "platform/picture_fit.h"
#include "platform/picture_scaler.h"

namespace {

using platform::fit_picture;
using platform::PictureRect;
using platform::whole_window_scale;

TEST(PictureFit, TheWindowScaleIsTheLargestWholeFactorThatFits) {
    struct Case {
        const char* display;
        int usable_w, usable_h, frame_w, frame_h;
        int scale;
    } cases[] = {
        {"1366x768 laptop with a panel", 1366, 740, 2, 30, 1},
        {"1920x1080 with a panel", 1920, 1053, 2, 37, 2},
        {"1920x1080, frame too tall for 3", 1920, 1080, 0, 0, 2},
        {"1280x1024, 2 fits only without a frame", 1280, 1024, 0, 0, 2},
        {"1280x1024 with a frame", 1280, 1000, 2, 30, 1},
        {"2560x1440 with a panel", 2560, 1400, 2, 30, 2},
        {"2560x1440, no panel, no frame", 2560, 1440, 0, 0, 3},
        {"3840x2160 with a panel", 3840, 2120, 2, 30, 4},
        {"800x480 touch screen, too small even for 1", 800, 480, 2, 30, 1},
        {"nothing known", 0, 0, 0, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(whole_window_scale(c.usable_w, c.usable_h, c.frame_w, c.frame_h), c.scale) << c.display;
}

TEST(PictureFit, FullScreenIsTheLargest4By3PictureWholeWhenItFillsNinetyPercent) {
    struct Case {
        int w, h;
        PictureRect want;
    } cases[] = {
        {1366, 768, {171, 0, 1024, 768, true}},   // 1x fills 62%
        {1920, 1080, {240, 0, 1440, 1080, true}}, // 2x fills 89%: just short
        {2560, 1440, {320, 0, 1920, 1440, false}},
        {3840, 2160, {480, 0, 2880, 2160, true}}, // 4x fills 89%
        {1280, 1024, {0, 32, 1280, 960, false}},  // as wide as the screen
        {1600, 1200, {0, 0, 1600, 1200, true}},
        {1280, 1067, {0, 53, 1280, 960, false}},  // 2x is the largest 4:3 exactly
        {1000, 1000, {0, 125, 1000, 750, true}},  // portrait-ish: the width decides
        {1280, 960, {0, 0, 1280, 960, false}},    // a window at its own scale
        {1920, 1200, {160, 0, 1600, 1200, true}}, // 2x fills 80%
    };
    for (const Case& c : cases) {
        PictureRect got = fit_picture(c.w, c.h);
        EXPECT_EQ(got.x, c.want.x) << c.w << "x" << c.h;
        EXPECT_EQ(got.y, c.want.y) << c.w << "x" << c.h;
        EXPECT_EQ(got.width, c.want.width) << c.w << "x" << c.h;
        EXPECT_EQ(got.height, c.want.height) << c.w << "x" << c.h;
        EXPECT_EQ(got.smooth, c.want.smooth) << c.w << "x" << c.h;
    }
}

// Every window pixel inside the picture shows the screen pixel whose share of the
// picture it lies in, and the pointer put on a screen pixel reads back as that pixel.
TEST(PictureFit, PointerPositionsAreExactScreenPixelsAtEveryScale) {
    for (auto [w, h] : {std::pair{1366, 768}, {1920, 1080}, {1280, 960}, {640, 480}, {3840, 2160}, {500, 400}}) {
        PictureRect p = fit_picture(w, h);
        for (int ax = p.x; ax < p.x + p.width; ++ax) {
            int sx = platform::screen_x_at(p, ax);
            ASSERT_LE(int64_t(sx) * p.width, int64_t(ax - p.x) * platform::SCREEN_WIDTH) << w << " at " << ax;
            ASSERT_GT(int64_t(sx + 1) * p.width, int64_t(ax - p.x) * platform::SCREEN_WIDTH) << w << " at " << ax;
        }
        if (p.width >= platform::SCREEN_WIDTH) {
            for (int sx = 0; sx < platform::SCREEN_WIDTH; ++sx)
                ASSERT_EQ(platform::screen_x_at(p, platform::area_x_of(p, sx)), sx) << w << " pixel " << sx;
            for (int sy = 0; sy < platform::SCREEN_HEIGHT; ++sy)
                ASSERT_EQ(platform::screen_y_at(p, platform::area_y_of(p, sy)), sy) << h << " row " << sy;
        }
        // Beside the picture (the black bars) the pointer stays on the nearest edge pixel.
        EXPECT_EQ(platform::screen_x_at(p, 0), 0);
        EXPECT_EQ(platform::screen_x_at(p, w - 1), platform::screen_x_at(p, p.x + p.width - 1));
        EXPECT_EQ(platform::screen_y_at(p, h - 1), platform::screen_y_at(p, p.y + p.height - 1));
    }
}

// A band of rows comes out exactly as in a drawing of the whole picture, so that
// drawing only the rows that changed leaves the same picture.
TEST(PictureScaler, ABandOfRowsEqualsTheSameRowsOfAWholeDrawing) {
    std::mt19937 random(7);
    std::vector<uint32_t> source(size_t(platform::SCREEN_WIDTH) * platform::SCREEN_HEIGHT);
    for (auto& p : source) p = 0xFF000000u | (random() & 0xFFFFFF);
    for (auto [w, h] : {std::pair{1280, 960}, {1024, 768}, {1440, 1080}, {500, 375}}) {
        PictureRect r = fit_picture(w, h);
        platform::PictureScaler scaler;
        scaler.set_size(r.width, r.height, r.smooth);
        std::vector<uint32_t> whole(size_t(r.width) * size_t(r.height));
        scaler.draw_rows(source.data(), 0, r.height - 1, whole.data(), r.width);
        for (auto [first, last] : {std::pair{0, 0}, {100, 115}, {479, 479}, {200, 200}}) {
            auto rows = scaler.rows_for(first, last);
            ASSERT_LE(rows.first, rows.last) << w;
            // Every picture row that a change of those screen rows alters is in the band...
            std::vector<uint32_t> changed = source, redrawn(whole.size());
            for (int y = first; y <= last; ++y)
                for (int x = 0; x < platform::SCREEN_WIDTH; ++x) changed[size_t(y) * platform::SCREEN_WIDTH + x] ^= 0xFFFFFF;
            scaler.draw_rows(changed.data(), 0, r.height - 1, redrawn.data(), r.width);
            for (int y = 0; y < r.height; ++y) {
                bool altered = !std::equal(redrawn.begin() + ptrdiff_t(y) * r.width,
                                           redrawn.begin() + ptrdiff_t(y + 1) * r.width, whole.begin() + ptrdiff_t(y) * r.width);
                if (altered) {
                    ASSERT_GE(y, rows.first) << w << "x" << h;
                    ASSERT_LE(y, rows.last) << w << "x" << h;
                }
            }
            // ...and drawn alone, the band is what the whole drawing has there.
            std::vector<uint32_t> band(size_t(r.width) * size_t(rows.last - rows.first + 1));
            scaler.draw_rows(source.data(), rows.first, rows.last, band.data(), r.width);
            ASSERT_TRUE(std::equal(band.begin(), band.end(), whole.begin() + ptrdiff_t(rows.first) * r.width))
                << w << "x" << h << " rows " << first << "-" << last;
        }
    }
}

TEST(PictureScaler, WholeFactorsRepeatPixelsAndSmoothScalesKeepFlatColours) {
    std::vector<uint32_t> source(size_t(platform::SCREEN_WIDTH) * platform::SCREEN_HEIGHT, 0xFF0000AAu);
    source[0] = 0xFFFFFFFFu; // one white pixel top-left
    platform::PictureScaler twice;
    twice.set_size(1280, 960, false);
    std::vector<uint32_t> out(1280 * 3);
    twice.draw_rows(source.data(), 0, 2, out.data(), 1280);
    EXPECT_EQ(out[0], 0xFFFFFFFFu);
    EXPECT_EQ(out[1], 0xFFFFFFFFu);
    EXPECT_EQ(out[1280], 0xFFFFFFFFu);
    EXPECT_EQ(out[1281], 0xFFFFFFFFu);
    EXPECT_EQ(out[2], 0xFF0000AAu);
    EXPECT_EQ(out[2 * 1280], 0xFF0000AAu);

    platform::PictureScaler smooth;
    smooth.set_size(1024, 768, true);
    std::vector<uint32_t> row(1024 * 768);
    smooth.draw_rows(source.data(), 0, 767, row.data(), 1024);
    EXPECT_EQ(row[100 * 1024 + 500], 0xFF0000AAu) << "a flat area stays its colour";
    EXPECT_NE(row[1], 0xFF0000AAu) << "the white pixel blends into its neighbours";
    EXPECT_NE(row[1], 0xFFFFFFFFu);
}

} // namespace
