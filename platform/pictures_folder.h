#pragma once
// The user's pictures folder, where the window's screenshots (F12) go: the one
// the XDG user dirs name (XDG_PICTURES_DIR in $XDG_CONFIG_HOME/user-dirs.dirs,
// by default ~/.config/user-dirs.dirs, which `xdg-user-dir PICTURES` reads),
// else ~/Pictures.
#include <string>

namespace platform {

// The folder, made (with the folders above it) when missing; empty with the
// reason in error when HOME is not set or it cannot be made.
std::string pictures_folder(std::string& error);

// folder/stem.png, or folder/stem-2.png, -3 ... when that is taken: two
// screenshots in one second must not overwrite each other.
std::string unused_picture_path(const std::string& folder, const std::string& stem);

// The pictures folder a user-dirs.dirs text names, its "$HOME" taken as home;
// empty when it names none. Lines hold XDG_NAME_DIR="$HOME/Path" or "/Path",
// shell-escaped; the last one for the name counts, as when a shell reads it.
std::string pictures_folder_in_user_dirs(const std::string& text, const std::string& home);

} // namespace platform
