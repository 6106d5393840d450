// The order of one chart drawing and what ESC during it leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/chart_drawing.h"
#include "chartview/region_table.h"
#include "platform/data_files.h"
#include "platform/framebuffer.h"
#include "platform/keyboard.h"
#include "platform/reset_for_test.h"

namespace {

namespace fs = std::filesystem;

// Looks at the whole screen, so a colour tells a layer only where no other layer shares it: 11 is
// both the coast and the additional line file.
int count_colour(int colour) {
    int n = 0;
    for (uint8_t p : platform::framebuffer().pixels) n += p == colour;
    return n;
}

class ChartDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        // Named after the running test, so tests of this fixture do not meet in one directory;
        // what a broken-off run left there is removed before the files are written.
        dir_ = fs::temp_directory_path() / ("orika-drawing-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        for (const char* sub : {"COAST", "LIGHT", "ADDIT"}) fs::create_directories(dir_ / sub);
        write("COAST/TOKYOWAN.CT3", "35.2000,139.4000\r\n35.3000,139.5000\r\n");
        write("LIGHT/TOKYOWAN.LT3", "1\r\nM1,LIGHT,35.2500,139.5000,Fl,5s,9M\r\n");
        write("ADDIT/ROCKS.DGP", "35.2000,139.5500,1.5\r\n");
        write("ADDIT/ROUTE.CT3", "35.1000,139.4000\r\n35.1000,140.0000\r\n");
        platform::set_data_directory(dir_.string());
        select_region(session.chart, 2);
        platform::reset_for_test();
    }
    void TearDown() override { fs::remove_all(dir_); }
    void write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name, std::ios::binary) << text; }
    // Pixels of the additional line file along 35 10 N, away from the coast.
    int line_file_pixels() const {
        // The files write degrees and minutes together: 35.1000 is 35 10' N, here 35 + 10/60 =
        // 35.1667 degrees. The coast runs from 35 20' to 35 30', so colour 11 on this row can only
        // be the line file's. The row must lie on the screen, for the index below is not checked.
        const int y = lat_to_y(session.chart, 35 + 10.0f / 60);
        int n = 0;
        for (int x = 0; x < platform::SCREEN_WIDTH; ++x)
            n += platform::framebuffer().pixels[size_t(y) * platform::SCREEN_WIDTH + size_t(x)] == 11;
        return n;
    }
    fs::path dir_;
    // Each test gets a new fixture object, so no danger table is carried over from another test.
    NavSession session;
};

TEST_F(ChartDrawing, ACompleteDrawingHasEveryLayerAndFillsTheDangerTable) {
    draw_chart(session);
    EXPECT_GT(count_colour(13), 0); // frame
    EXPECT_GT(count_colour(1), 0);  // grid
    EXPECT_GT(count_colour(11), 0); // coast and the additional line file
    EXPECT_GT(line_file_pixels(), 0);
    EXPECT_GT(count_colour(14), 0); // the light
    EXPECT_GT(count_colour(10), 0); // the danger circle
    EXPECT_EQ(session.dangers.count, 1);
    // The file gives the radius as 1.5, the table holds it in degrees: 1.5 / 60 = 0.025.
    EXPECT_NEAR(session.dangers.radius[0], 0.025f, 1e-7);
}

TEST_F(ChartDrawing, EscapeDuringTheCoastSkipsLightsAndAdditionalFiles) {
    draw_chart(session); // a complete drawing first: its danger table must survive
    // Wipes the first drawing, so that the counts below see only what the interrupted one draws.
    platform::framebuffer_clear();
    // Had the second drawing read the additional files, this one would make the count 2 instead of
    // 1.
    write("ADDIT/MORE.DGP", "35.3000,139.6000,1.0\r\n");
    platform::key_push(platform::key_code::ESC); // typed ahead of the drawing
    draw_chart(session);
    EXPECT_GT(count_colour(13), 0);
    EXPECT_GT(count_colour(1), 0);
    // Zero means that neither the coast nor the line file was begun, while the frame and grid were
    // already drawn when the ESC was noticed.
    EXPECT_EQ(count_colour(11), 0);
    EXPECT_EQ(count_colour(14), 0);
    EXPECT_EQ(count_colour(10), 0);
    EXPECT_EQ(session.dangers.count, 1) << "the table keeps the last complete drawing";
    EXPECT_FALSE(platform::key_waiting()) << "the drawing took the ESC";
}

// The light and the danger table come after the coast, where ESC stops a drawing, so finding both
// shows that it ran on past these keys.
TEST_F(ChartDrawing, OtherKeysTypedAheadDoNotStopTheDrawing) {
    platform::key_push('x');
    platform::key_push(0);
    platform::key_push(platform::key_code::UP);
    draw_chart(session);
    EXPECT_GT(count_colour(14), 0);
    EXPECT_EQ(session.dangers.count, 1);
}

TEST_F(ChartDrawing, WithoutAdditionalFilesNothingIsAddedAndTheTableIsEmpty) {
    fs::remove_all(dir_ / "ADDIT");
    // A complete drawing has to replace an old count even when it finds no files; only an
    // interrupted one keeps it.
    session.dangers.count = 5; // whatever an earlier chart had
    draw_chart(session);
    EXPECT_EQ(session.dangers.count, 0);
    // Counting colour 11 over the whole screen would not do here, as the coast is still drawn in
    // it.
    EXPECT_EQ(line_file_pixels(), 0);
    EXPECT_EQ(count_colour(10), 0);
}

} // namespace
