/*
 * Puts the process-wide screen, console, mouse and data folder into a known state, installs a
 * headless backend that plays a script, and reads back what was drawn or dumped. A test constructs
 * the screen, calls script(), runs the code under test, and then looks at the pixels or dumps.
 */
#include "in_process_run.h"

#include <gtest/gtest.h>

#include <fstream>

#include "chartview/chart_view.h"
#include "chartview/region_table.h"
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/data_files.h"
#include "platform/framebuffer.h"
#include "platform/reset_for_test.h"
#include "platform/text_encoding.h"
#include "screen/mouse.h"
#include "screen/text_screen.h"

namespace in_process {

Pixels pixels_of_colour(int colour) {
    Pixels p;
    const auto& fb = platform::framebuffer().pixels;
    for (int y = 0; y < platform::SCREEN_HEIGHT; ++y)
        for (int x = 0; x < platform::SCREEN_WIDTH; ++x)
            if (fb[size_t(y) * platform::SCREEN_WIDTH + size_t(x)] == colour) p.insert({x, y});
    return p;
}

bool screen_is_blank() {
    for (uint8_t p : platform::framebuffer().pixels)
        if (p != 0) return false;
    for (int r = 0; r < platform::TEXT_ROWS; ++r)
        if (platform::console_grid_row(r) != std::string(platform::TEXT_COLUMNS, ' ')) return false;
    return true;
}

ScriptedScreen::ScriptedScreen() {
    platform::reset_for_test();
    clear_screen();
    put_text("\x1b[0;1;37m");
    mouse_reset();
    platform::set_data_directory(ws.data().string());
}

// Runs before ws is destroyed, so the backend is uninstalled while the workspace still exists.
ScriptedScreen::~ScriptedScreen() { platform::set_backend(nullptr); }

void ScriptedScreen::script(std::string steps) {
    for (size_t at; (at = steps.find("DIR/")) != std::string::npos;) steps.replace(at, 4, ws.dir().string() + "/");
    std::string error;
    auto backend = platform::make_headless_backend(steps, "in-process", error);
    // A failed assertion leaves only this function: the test goes on, with the earlier backend
    // still in place.
    ASSERT_TRUE(backend) << error;
    platform::set_backend(std::move(backend));
}

// A file that can't be opened gives an empty list, not a failure.
std::vector<std::string> read_dump(const std::filesystem::path& path) {
    std::vector<std::string> rows;
    std::ifstream in(path, std::ios::binary);
    for (std::string row; std::getline(in, row);) rows.push_back(row);
    return rows;
}

bool shows_main_menu(const std::vector<std::string>& dump) {
    // Five 10-byte items and four double spaces make 58 bytes in code page 932, starting at column
    // 22.
    return !dump.empty() &&
           dump[0].substr(21, 58) == sjis("1)現在位置  2)航跡記録  3)航跡呼出  4)航海計画  5)海図移動");
}

std::vector<std::string> ScriptedScreen::dump(const std::string& name) const { return read_dump(ws.dir() / name); }

} // namespace in_process
