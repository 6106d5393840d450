#include "platform/pictures_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>
#include <system_error>

#include "platform/host_files.h"

namespace platform {
namespace {

// The start of a line that names the pictures folder (after blanks).
constexpr std::string_view PICTURES_KEY = "XDG_PICTURES_DIR=\"";

// The folder one line names, or empty.
std::string folder_in_line(std::string_view line, const std::string& home) {
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    if (!line.starts_with(PICTURES_KEY)) return "";
    line.remove_prefix(PICTURES_KEY.size());
    std::string folder;
    if (line.starts_with("$HOME/") || line.starts_with("$HOME\"")) {
        folder = home;
        line.remove_prefix(5);
    } else if (!line.starts_with("/")) {
        return "";
    }
    // Within double quotes a backslash takes away the meaning of $ ` " and \ only.
    size_t at = 0;
    for (; at < line.size() && line[at] != '"'; ++at) {
        if (line[at] == '\\' && at + 1 < line.size() && std::string_view("$`\"\\").find(line[at + 1]) != std::string_view::npos)
            ++at;
        folder += line[at];
    }
    if (at >= line.size()) return ""; // no closing quote
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

std::string pictures_folder_in_user_dirs(const std::string& text, const std::string& home) {
    std::string folder;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (std::string named = folder_in_line(line, home); !named.empty()) folder = named;
    return folder;
}

std::string unused_picture_path(const std::string& folder, const std::string& stem) {
    std::string path = folder + "/" + stem + ".png";
    std::error_code unused;
    for (int n = 2; std::filesystem::symlink_status(path, unused).type() != std::filesystem::file_type::not_found; ++n)
        path = folder + "/" + stem + "-" + std::to_string(n) + ".png";
    return path;
}

std::string pictures_folder(std::string& error) {
    std::string home = environment("HOME");
    if (home.empty() || home[0] != '/') {
        error = "HOME is not set, so there is no pictures folder";
        return "";
    }
    // A relative XDG_CONFIG_HOME is to be ignored, as the XDG base directory rules say.
    std::string config = environment("XDG_CONFIG_HOME");
    if (config.empty() || config[0] != '/') config = home + "/.config";
    std::string text, unread; // without the file, the default
    read_host_file(config + "/user-dirs.dirs", text, unread);
    std::string folder = pictures_folder_in_user_dirs(text, home);
    if (folder.empty()) folder = home + "/Pictures";
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) {
        error = folder + ": " + made.message();
        return "";
    }
    return folder;
}

} // namespace platform
