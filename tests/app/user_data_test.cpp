// A user's own data folder, as ./run.sh sets it up: made on the first run in a
// temporary HOME, filled by orika, while the chart folder is only read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "scripted_run.h"

namespace {

namespace fs = std::filesystem;
using test_support::Workspace;

// What scripts/user-data-folder.sh prints, run with the environment given; empty when it fails.
std::string user_data_folder(const Workspace& ws, const std::string& environment) {
    fs::path out = ws.dir() / "folder.txt";
    std::string command = "env -u XDG_DATA_HOME " + environment + " '" +
                          (test_support::source_root() / "scripts" / "user-data-folder.sh").string() + "' > '" +
                          out.string() + "'";
    if (std::system(command.c_str()) != 0) return "";
    std::string text = ws.read("folder.txt");
    return text.substr(0, text.find('\n'));
}

// Every path below a folder, with the size of each file.
std::set<std::string> contents(const fs::path& folder) {
    std::set<std::string> all;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        all.insert(e.path().string() + (e.is_regular_file() ? " " + std::to_string(e.file_size()) : ""));
    return all;
}

TEST(UserData, TheFirstRunMakesTheFolderAndOrikaWritesOnlyThere) {
    Workspace ws;
    const fs::path home = ws.dir() / "home";
    const fs::path folder = home / ".local" / "share" / "orika";
    EXPECT_EQ(user_data_folder(ws, "HOME='" + home.string() + "'"), folder.string());
    for (const char* sub : {"ADDIT", "GPSLG", "ROUTE"}) {
        EXPECT_TRUE(fs::is_directory(folder / sub)) << sub;
        EXPECT_TRUE(fs::is_empty(folder / sub)) << sub;
    }
    // A relative XDG_DATA_HOME is ignored; an absolute one is used.
    EXPECT_EQ(user_data_folder(ws, "HOME='" + home.string() + "' XDG_DATA_HOME=relative"), folder.string());
    EXPECT_EQ(user_data_folder(ws, "HOME='" + home.string() + "' XDG_DATA_HOME='" + (ws.dir() / "xdg").string() + "'"),
              (ws.dir() / "xdg" / "orika").string());
    EXPECT_EQ(user_data_folder(ws, "-u HOME 2>/dev/null"), "");

    // A recording from the simulator and a drawing with the bundled charts, read from a copy.
    ws.copy_from_source("data", "charts");
    const auto charts_before = contents(ws.dir() / "charts");
    ws.write("run.script", "key 2\nkey 2\nkey ENTER\ntype 0\nkey ENTER\nwait 25\nkey ESC\nkey ESC\nkey ESC\n");
    auto run = test_support::run_orika_args(
        ws, {"--headless", "--script", "run.script", "--data", folder.string(), "--charts",
             (ws.dir() / "charts").string(), "--gps", "sim", "--clock", "2024-03-03T12:00:00"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(contents(ws.dir() / "charts"), charts_before);
    std::ifstream log(folder / "GPSLG" / "1240303", std::ios::binary);
    std::string first;
    ASSERT_TRUE(std::getline(log, first));
    EXPECT_EQ(first.substr(0, 9), "12:00:09 ");
    EXPECT_EQ(first.substr(first.size() - 5), " SIM\r");

    // The next run leaves what is there.
    EXPECT_EQ(user_data_folder(ws, "HOME='" + home.string() + "'"), folder.string());
    EXPECT_TRUE(fs::exists(folder / "GPSLG" / "1240303"));
}

} // namespace
