#pragma once
// Runs a screen of the program inside the test process: a headless script
// stands in for the user and is taken at the screen's idle waits, as in a
// scripted run of the whole program. Dumps and screenshots land in a workspace.
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "scripted_run.h"

namespace in_process {

using Pixels = std::set<std::pair<int, int>>;
// Every pixel of the framebuffer in that palette index.
Pixels pixels_of_colour(int colour);
// Whether the framebuffer and the console's text are all blank.
bool screen_is_blank();

// The 30 rows of a dump file as the console holds them, in code page 932, so
// that columns count cells (a two-byte character takes two).
std::vector<std::string> read_dump(const std::filesystem::path& path);

// Whether a dump shows the main menu line on row 1, where a screen leaves it.
bool shows_main_menu(const std::vector<std::string>& dump);

// A blank screen, the mouse driver reset, and the workspace's data folder.
class ScriptedScreen {
public:
    ScriptedScreen();
    ~ScriptedScreen();
    ScriptedScreen(const ScriptedScreen&) = delete;
    ScriptedScreen& operator=(const ScriptedScreen&) = delete;

    // The steps the next idle waits take; "DIR/" in a step names the workspace.
    // The screen run afterwards must end before the script does, since a used-up
    // script ends the program.
    void script(std::string steps);
    // The 30 rows of a dump as the console holds them, in code page 932.
    std::vector<std::string> dump(const std::string& name) const;

    test_support::Workspace ws;
};

} // namespace in_process
