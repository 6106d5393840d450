// A user's own data folder, as ./run.sh sets it up: made on the first run in a
// temporary HOME, filled by orika, while the chart folder is only read.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "scripted_run.h"

namespace {

namespace fs = std::filesystem;
using test_support::Workspace;

// What scripts/user-data-folder.sh prints, run with the environment given; empty
// when it fails, with what it said in messages.
std::string user_data_folder(const Workspace& ws, const std::string& environment, std::string* messages = nullptr) {
    fs::path out = ws.dir() / "folder.txt", err = ws.dir() / "folder.err";
    std::string command = "env -u XDG_DATA_HOME " + environment + " '" +
                          (test_support::source_root() / "scripts" / "user-data-folder.sh").string() + "' > '" +
                          out.string() + "' 2> '" + err.string() + "'";
    int status = std::system(command.c_str());
    if (messages) *messages = ws.read("folder.err");
    if (status != 0) return "";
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

// The folder may be a link to a folder of one's own; a link to a folder of the
// system (as root, /etc/ADDIT ... were made) or a folder of another user is refused.
TEST(UserData, AFolderOfTheSystemOrOfAnotherUserIsRefused) {
    Workspace ws;
    const fs::path home = ws.dir() / "home", folder = home / ".local" / "share" / "orika";
    fs::create_directories(folder.parent_path());
    const std::string env = "HOME='" + home.string() + "'";
    fs::create_directory(ws.dir() / "mine");
    fs::create_symlink(ws.dir() / "mine", folder);
    EXPECT_EQ(user_data_folder(ws, env), folder.string());
    EXPECT_TRUE(fs::is_directory(ws.dir() / "mine" / "GPSLG"));
    fs::remove(folder);

    // Another user's folder: as root one made for nobody, otherwise root's /tmp.
    fs::path theirs = "/tmp";
    if (::geteuid() == 0) {
        theirs = ws.dir() / "theirs";
        fs::create_directory(theirs);
        ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
    }
    fs::create_symlink("/proc", ws.dir() / "system");
    struct Case {
        const char* what;
        fs::path link_to;        // what the folder is a link to
        std::string environment; // beside HOME
        std::string message;
    } cases[] = {
        {"a link to a folder of the system", "/proc", "", "leads by a link to /proc, a folder of the system"},
        {"a link above it", "", "XDG_DATA_HOME='" + (ws.dir() / "system").string() + "'",
         "leads by a link to /proc/orika, a folder of the system"},
        {"a link to a folder of another user", theirs, "", "belongs to "},
    };
    for (const Case& c : cases) {
        if (!c.link_to.empty()) fs::create_symlink(c.link_to, folder);
        std::string messages;
        EXPECT_EQ(user_data_folder(ws, env + " " + c.environment, &messages), "") << c.what;
        EXPECT_NE(messages.find("refused: "), std::string::npos) << c.what << ": " << messages;
        EXPECT_NE(messages.find(c.message), std::string::npos) << c.what << ": " << messages;
        if (!c.link_to.empty()) fs::remove(folder);
    }
    EXPECT_FALSE(fs::exists(theirs / "GPSLG"));
    if (::geteuid() == 0) {
        // Not a link, but another user's.
        fs::rename(theirs, folder);
        std::string messages;
        EXPECT_EQ(user_data_folder(ws, env, &messages), "");
        EXPECT_NE(messages.find(folder.string() + " belongs to nobody, not to you"), std::string::npos) << messages;
    }
}

} // namespace
