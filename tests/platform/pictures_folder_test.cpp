// The pictures folder of the window's screenshots, read from the XDG user dirs
// as Debian's xdg-user-dir reads them, and ~/Pictures when they name none.
#include "platform/pictures_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Gives a test a home folder of its own by pointing HOME into a temporary folder, so that neither
// the user's settings nor their pictures are touched. The environment belongs to the whole
// process, so the former values are put back afterwards.
class PicturesFolder : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("orika-pictures-" + std::to_string(::getpid()));
        // A run that was cut short may have left a folder under the same process number, and its
        // files would change the results.
        fs::remove_all(root_);
        fs::create_directories(home() / ".config");
        // The values are copied into strings because setenv may invalidate what getenv returned.
        // An unset variable is kept as nullopt, apart from one set to an empty string, so that
        // TearDown can unset it again.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"})
            if (const char* v = std::getenv(name)) saved_.push_back({name, v});
            else saved_.push_back({name, std::nullopt});
        ::setenv("HOME", home().c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_)
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        fs::remove_all(root_);
    }
    fs::path home() const { return root_ / "home"; }
    void write_user_dirs(const fs::path& config, const std::string& text) const {
        fs::create_directories(config);
        std::ofstream(config / "user-dirs.dirs", std::ios::binary) << text;
    }
    // What `xdg-user-dir PICTURES` prints with this HOME and no XDG_CONFIG_HOME.
    std::string xdg_user_dir() const {
        std::string out = (root_ / "out.txt").string();
        std::string command = "env -u XDG_CONFIG_HOME HOME='" + home().string() + "' xdg-user-dir PICTURES > '" + out + "'";
        // The text matches no expected folder, so a tool that is missing or fails shows up in the
        // comparison together with its command.
        if (std::system(command.c_str()) != 0) return "failed: " + command;
        std::ifstream in(out);
        std::string line;
        std::getline(in, line);
        while (line.size() > 1 && line.back() == '/') line.pop_back(); // the same folder
        return line;
    }

    fs::path root_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(PicturesFolder, TheUserDirsAreReadAsXdgUserDirReadsThem) {
    const std::string h = home().string();
    struct Case {
        const char* what;
        std::string text, folder;
    } cases[] = {
        {"as made by xdg-user-dirs-update",
         "# This file is written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Pictures\"\nXDG_VIDEOS_DIR=\"$HOME/Videos\"\n",
         h + "/Pictures"},
        {"another language", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", h + "/Bilder"},
        {"a folder elsewhere", "XDG_PICTURES_DIR=\"/mnt/photos\"\n", "/mnt/photos"},
        {"the last one counts", "XDG_PICTURES_DIR=\"/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n", h + "/b"},
        {"blanks before it", "  \tXDG_PICTURES_DIR=\"/a\"\n", "/a"},
        {"escaped", "XDG_PICTURES_DIR=\"$HOME/My \\\"Fotos\\\" \\$x \\\\ \\y\"\n", h + "/My \"Fotos\" $x \\ \\y"},
        {"the home itself", "XDG_PICTURES_DIR=\"$HOME\"\n", h},
        {"a slash at the end", "XDG_PICTURES_DIR=\"$HOME/Pictures/\"\n", h + "/Pictures"},
    };
    // Each text goes through our own reader and then, as a file, through the installed tool, so
    // both must agree on the folder. In the escaped case the backslash goes before a quote, a
    // dollar or another backslash, but stays before y.
    for (const Case& c : cases) {
        EXPECT_EQ(platform::pictures_folder_in_user_dirs(c.text, h), c.folder) << c.what;
        write_user_dirs(home() / ".config", c.text);
        EXPECT_EQ(xdg_user_dir(), c.folder) << c.what;
    }
    // Files that name none: xdg-user-dir then prints the home, and F12 takes ~/Pictures.
    const char* none[] = {"", "# XDG_PICTURES_DIR=\"/a\"\n", "XDG_MUSIC_DIR=\"$HOME/Music\"\n",
                          "XDG_PICTURES_DIRX=\"/a\"\n"};
    // The two answers differ on purpose here: an empty string lets the caller tell "none named"
    // from a setting that names the home itself.
    for (const char* text : none) {
        EXPECT_EQ(platform::pictures_folder_in_user_dirs(text, h), "") << text;
        write_user_dirs(home() / ".config", text);
        EXPECT_EQ(xdg_user_dir(), h) << text;
    }
    // Not of the forms the format allows.
    for (const char* text : {"XDG_PICTURES_DIR=relative\n", "XDG_PICTURES_DIR=\"relative\"\n",
                             "XDG_PICTURES_DIR=\"/unclosed\n", "XDG_PICTURES_DIR = \"/a\"\n"})
        EXPECT_EQ(platform::pictures_folder_in_user_dirs(text, h), "") << text;
}

TEST_F(PicturesFolder, TheFolderIsMadeWhenMissing) {
    std::string error;
    EXPECT_EQ(platform::pictures_folder(error), (home() / "Pictures").string()) << error;
    EXPECT_TRUE(fs::is_directory(home() / "Pictures"));

    // $HOME is still the home folder although the file lies elsewhere, and both missing levels,
    // Shots and orika, have to be made.
    write_user_dirs(root_ / "config", "XDG_PICTURES_DIR=\"$HOME/Shots/orika\"\n");
    ::setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    EXPECT_EQ(platform::pictures_folder(error), (home() / "Shots" / "orika").string()) << error;
    EXPECT_TRUE(fs::is_directory(home() / "Shots" / "orika"));
    ::setenv("XDG_CONFIG_HOME", "config", 1); // relative: ignored
    // With the relative value ignored, ~/.config is looked at again. It holds no user-dirs.dirs
    // yet, so the default folder is the answer.
    EXPECT_EQ(platform::pictures_folder(error), (home() / "Pictures").string()) << error;

    // A regular file stands where a parent folder would be needed, so making file/sub must fail
    // and the error must name that path.
    std::ofstream(home() / "file") << "x";
    write_user_dirs(home() / ".config", "XDG_PICTURES_DIR=\"$HOME/file/sub\"\n");
    EXPECT_EQ(platform::pictures_folder(error), "");
    EXPECT_NE(error.find(home().string() + "/file/sub: "), std::string::npos) << error;
    ::unsetenv("HOME");
    EXPECT_EQ(platform::pictures_folder(error), "");
    // The whole string is compared, so the message of the failure before must have been replaced,
    // not added to.
    EXPECT_EQ(error, "HOME is not set, so there is no pictures folder");
}

// The stem is fixed, as for several pictures within one second. The numbering starts at -2, since
// the name without a number counts as the first.
TEST_F(PicturesFolder, AScreenshotInTheSameSecondTakesTheNextFreeName) {
    fs::path folder = home() / "Pictures";
    fs::create_directories(folder);
    std::string stem = "orika-20261220-180224";
    EXPECT_EQ(platform::unused_picture_path(folder, stem), (folder / (stem + ".png")).string());
    std::ofstream(folder / (stem + ".png")) << "x";
    EXPECT_EQ(platform::unused_picture_path(folder, stem), (folder / (stem + "-2.png")).string());
    // A check that follows links would find nothing behind this one and call the name free, and
    // the picture would then be written through the link. The name itself has to be looked at.
    fs::create_symlink("nowhere", folder / (stem + "-2.png")); // a dangling link is taken too
    EXPECT_EQ(platform::unused_picture_path(folder, stem), (folder / (stem + "-3.png")).string());
}

} // namespace
