// F12 in a real window: the screenshot goes to the user's pictures folder (made
// when missing), never into the folder the program was started from, and the
// window title names it.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "orika_window.h"
#include "scripted_run.h"

namespace {

namespace fs = std::filesystem;
using test_support::StartedOrika;
using test_support::Workspace;

// The one file in a folder, once it is there; empty after five seconds.
fs::path file_appearing_in(const fs::path& folder) {
    for (int i = 0; i < 500; ++i, ::usleep(10000)) {
        std::error_code missing;
        for (const auto& e : fs::directory_iterator(folder, missing)) return e.path();
    }
    return {};
}

TEST(ScreenshotKey, F12SavesIntoThePicturesFolderAndTheTitleNamesIt) {
    Xvfb x;
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start (Debian package xvfb)";
    struct Case {
        const char* what;
        std::string user_dirs; // empty: no user-dirs.dirs
        std::string folder;    // below HOME
    } cases[] = {
        {"no user dirs", "", "Pictures"},
        {"the user dirs' pictures folder", "XDG_PICTURES_DIR=\"$HOME/Bilder/orika\"\n", "Bilder/orika"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Workspace ws;
        const fs::path home = ws.dir() / "home";
        fs::create_directories(home);
        if (!c.user_dirs.empty()) ws.write("home/.config/user-dirs.dirs", c.user_dirs);
        StartedOrika orika(ws, {"--data", ws.data().string()},
                           {{"DISPLAY", x.display()},
                            {"WAYLAND_DISPLAY", std::nullopt},
                            {"HOME", home.string()},
                            {"XDG_CONFIG_HOME", std::nullopt}});
        bool shown = false;
        for (int i = 0; i < 500 && !(shown = orika_window_shown(x.display())); ++i) ::usleep(10000);
        ASSERT_TRUE(shown) << "no orika window appeared on " << x.display();
        ASSERT_TRUE(press_key_in_orika_window(x.display(), XK_F12));

        fs::path picture = file_appearing_in(home / c.folder);
        ASSERT_FALSE(picture.empty()) << "no screenshot in " << (home / c.folder);
        EXPECT_EQ(picture.filename().string().substr(0, 6), "orika-");
        EXPECT_EQ(picture.extension(), ".png");
        EXPECT_EQ(ws.read(fs::relative(picture, ws.dir()).string()).substr(1, 3), "PNG");
        std::string title;
        for (int i = 0; i < 100 && (title = orika_window_title(x.display())) == "orika"; ++i) ::usleep(10000);
        EXPECT_EQ(title, "orika - screenshot saved as " + picture.string());
        for (const auto& e : fs::directory_iterator(ws.dir()))
            EXPECT_NE(e.path().extension(), ".png") << "a screenshot in the folder it was started from";
    }
}

} // namespace
