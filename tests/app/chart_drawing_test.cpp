// The order of one chart drawing and what ESC during it leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/chart_drawing.h"
#include "chartview/chart_view.h"
#include "chartview/region_table.h"
#include "chartfiles/additional_files.h"
#include "platform/data_files.h"
#include "platform/framebuffer.h"
#include "platform/keyboard.h"

namespace {

namespace fs = std::filesystem;

int count_colour(int colour) {
    int n = 0;
    for (uint8_t p : platform::framebuffer().pixels) n += p == colour;
    return n;
}

class ChartDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("orika-drawing-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        for (const char* sub : {"COAST", "LIGHT", "ADDIT"}) fs::create_directories(dir_ / sub);
        write("COAST/TOKYOWAN.CT3", "35.2000,139.4000\r\n35.3000,139.5000\r\n");
        write("LIGHT/TOKYOWAN.LT3", "1\r\nM1,LIGHT,35.2500,139.5000,Fl,5s,9M\r\n");
        write("ADDIT/ROCKS.DGP", "35.2000,139.5500,1.5\r\n");
        write("ADDIT/ROUTE.CT3", "35.1000,139.4000\r\n35.1000,140.0000\r\n");
        platform::set_data_directory(dir_.string());
        select_region(2);
        platform::framebuffer_clear();
        platform::key_clear();
        danger_count = 0;
        line_file_count = 0;
    }
    void TearDown() override {
        platform::key_clear();
        fs::remove_all(dir_);
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name, std::ios::binary) << text; }
    fs::path dir_;
};

TEST_F(ChartDrawing, ACompleteDrawingHasEveryLayerAndFillsTheDangerTable) {
    draw_chart();
    EXPECT_GT(count_colour(13), 0); // frame
    EXPECT_GT(count_colour(1), 0);  // grid
    EXPECT_GT(count_colour(11), 0); // coast and the additional line file
    EXPECT_GT(count_colour(14), 0); // the light
    EXPECT_GT(count_colour(10), 0); // the danger circle
    EXPECT_EQ(danger_count, 1);
    EXPECT_EQ(line_file_count, 1);
    EXPECT_NEAR(danger_radius[0], 0.025f, 1e-7);
}

TEST_F(ChartDrawing, EscapeDuringTheCoastSkipsLightsAndAdditionalFiles) {
    draw_chart(); // a complete drawing first: its danger table must survive
    platform::framebuffer_clear();
    write("ADDIT/MORE.DGP", "35.3000,139.6000,1.0\r\n");
    platform::key_push(0x1B); // typed ahead of the drawing
    draw_chart();
    EXPECT_GT(count_colour(13), 0);
    EXPECT_GT(count_colour(1), 0);
    EXPECT_EQ(count_colour(11), 0);
    EXPECT_EQ(count_colour(14), 0);
    EXPECT_EQ(count_colour(10), 0);
    EXPECT_EQ(danger_count, 1) << "the table keeps the last complete drawing";
    EXPECT_FALSE(platform::key_waiting()) << "the drawing took the ESC";
}

TEST_F(ChartDrawing, OtherKeysTypedAheadDoNotStopTheDrawing) {
    platform::key_push('x');
    platform::key_push(0);
    platform::key_push(platform::key_code::UP);
    draw_chart();
    EXPECT_GT(count_colour(14), 0);
    EXPECT_EQ(danger_count, 1);
}

TEST_F(ChartDrawing, WithoutAdditionalFilesBothCountsAreZero) {
    fs::remove_all(dir_ / "ADDIT");
    danger_count = 5; // whatever an earlier chart had
    draw_chart();
    EXPECT_EQ(danger_count, 0);
    EXPECT_EQ(line_file_count, 0);
    EXPECT_EQ(count_colour(10), 0);
}

} // namespace
