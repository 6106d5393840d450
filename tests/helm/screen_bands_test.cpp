// The screen's bands: the rows that changed since the last look, all of them
// at the first and when the palette changes, and a band as a PNG of its rows.
#include "helm/screen_bands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/framebuffer.h"
#include "platform/overlay.h"
#include "platform/png_file.h"
#include "platform/reset_for_test.h"
#include "platform/screen_palette.h"

namespace {

TEST(ScreenBands, TheChangedRowsOfTheScreenAsShownWithItsOverlays) {
    platform::reset_for_test();
    helm::ScreenWatch watch;
    helm::RowRange first = watch.look();
    EXPECT_EQ(first.top, 0);
    EXPECT_EQ(first.bottom, platform::SCREEN_HEIGHT - 1);
    EXPECT_TRUE(watch.look().empty());
    platform::framebuffer().pixels[size_t(40) * platform::SCREEN_WIDTH + 7] = 12;
    platform::overlay(platform::OverlayLayer::alarms).put_pixel(600, 300, 4);
    helm::RowRange changed = watch.look();
    EXPECT_EQ(changed.top, 40);
    EXPECT_EQ(changed.bottom, 300);
    EXPECT_TRUE(watch.look().empty());
    // Another palette changes every pixel's colour, though no index changed.
    platform::show_palette(platform::ScreenPalette::night);
    helm::RowRange all = watch.look();
    EXPECT_EQ(all.top, 0);
    EXPECT_EQ(all.bottom, platform::SCREEN_HEIGHT - 1);
    platform::palette_reset();
}

TEST(ScreenBands, ABandIsItsTopRowAndAPngOfItsRowsInThePaletteShown) {
    platform::reset_for_test();
    platform::framebuffer().pixels[size_t(101) * platform::SCREEN_WIDTH + 3] = 14;
    helm::ScreenWatch watch;
    watch.look();
    std::string band = helm::band_message(watch.screen(), watch.colours(), {100, 103});
    ASSERT_GT(band.size(), 3u);
    EXPECT_EQ(band[0], 'P');
    EXPECT_EQ(uint8_t(band[1]) * 256 + uint8_t(band[2]), 100);
    std::filesystem::path file = std::filesystem::temp_directory_path() / "orika_band_test.png";
    std::ofstream(file, std::ios::binary) << band.substr(3);
    std::vector<uint32_t> rgb;
    int w = 0, h = 0;
    ASSERT_TRUE(platform::read_png_rgb(file.string(), rgb, w, h));
    std::filesystem::remove(file);
    EXPECT_EQ(w, platform::SCREEN_WIDTH);
    EXPECT_EQ(h, 4);
    EXPECT_EQ(rgb[size_t(1) * platform::SCREEN_WIDTH + 3], 0xFFFF55u); // yellow, one row down
    EXPECT_EQ(rgb[0], 0x000000u);
}

} // namespace
