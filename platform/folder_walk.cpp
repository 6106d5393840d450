/*
 * Follows a DOS name downwards by holding the current folder open and opening the next part
 * relative to it. The name is split and checked in full before any folder is opened. Each step
 * tries the part as given and lists the folder for another spelling only when that fails as not
 * found. The walk stops with the last part named but unopened, so its folder descriptor and name
 * can be used together by the caller.
 */
#include "platform/folder_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace platform {
namespace {

// Splits a DOS path at backslashes; refuses parts that could leave the root.
bool split_dos_path(std::string_view dos_path, std::vector<std::string>& parts) {
    parts.clear();
    std::string part;
    for (size_t i = 0; i <= dos_path.size(); ++i) {
        // A backslash is supplied past the end, so the last part is pushed like the others. Empty
        // parts vanish: "\COAST\\A" gives COAST and A.
        char c = i < dos_path.size() ? dos_path[i] : '\\';
        if (c == '\\') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
            continue;
        }
        // The host would take a slash as a separator inside one part, and a NUL would cut the name
        // short in c_str().
        if (c == '/' || c == '\0') return false;
        part.push_back(c);
    }
    for (const auto& p : parts)
        if (p == "." || p == "..") return false;
    return true;
}

// The folder's entry that matches name ignoring case, read from its listing; empty when none does.
std::string entry_ignoring_case(int folder, const std::string& name) {
    // A fresh descriptor, because the directory stream takes it over and closes it with itself;
    // the caller's folder must stay open.
    int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return {};
    DIR* d = ::fdopendir(listing);
    if (!d) {
        ::close(listing);
        return {};
    }
    std::string found;
    while (dirent* e = ::readdir(d)) {
        // When several entries differ only in case, the first one listed wins.
        if (::strcasecmp(e->d_name, name.c_str()) == 0) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

// Replaces the last part of a host path.
void rename_last_part(PlaceBelow& place, const std::string& name) {
    // Relies on host_path ending in the present name, so both are changed together.
    place.host_path.resize(place.host_path.size() - place.name.size());
    place.host_path += name;
    place.name = name;
}

// Moves place.folder into its entry place.name, a folder, never through a link;
// the name is tried as given and, when it is not there, in the folder's spelling.
WalkOutcome enter_folder(PlaceBelow& place, std::string& reason) {
    UniqueFd sub(::openat(place.folder.get(), place.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!sub && errno == ENOENT && respell_in_folder(place))
        sub = UniqueFd(::openat(place.folder.get(), place.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!sub) {
        // Kept now, as the fstatat below may overwrite errno.
        int err = errno;
        reason = std::strerror(err);
        if (err == ENOENT) return WalkOutcome::missing;
        struct stat st;
        if (::fstatat(place.folder.get(), place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
            reason = "is " + file_type_words(S_IFLNK);
        return WalkOutcome::refused;
    }
    // Replaced only once the entry is open: after a failure place.folder is still the parent.
    place.folder = std::move(sub);
    return WalkOutcome::reached;
}

} // namespace

bool respell_in_folder(PlaceBelow& place) {
    std::string found = entry_ignoring_case(place.folder.get(), place.name);
    if (found.empty()) return false;
    rename_last_part(place, found);
    return true;
}

WalkOutcome walk_below(const std::string& root, std::string_view dos_path, PlaceBelow& place, std::string& reason) {
    std::vector<std::string> parts;
    place.host_path = root;
    if (!split_dos_path(dos_path, parts) || parts.empty()) {
        place.host_path += "/" + std::string(dos_path);
        reason = "the name leads outside the data directory";
        return WalkOutcome::refused;
    }
    place.folder = UniqueFd(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!place.folder) {
        reason = std::strerror(errno);
        return errno == ENOENT ? WalkOutcome::missing : WalkOutcome::refused;
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        place.name = parts[i];
        place.host_path += "/" + place.name;
        // For "COAST\KANTOH.CT3" the loop enters COAST and ends here with KANTOH.CT3 as the name.
        if (i + 1 == parts.size()) break;
        WalkOutcome step = enter_folder(place, reason);
        if (step != WalkOutcome::reached) return step;
    }
    return WalkOutcome::reached;
}

UniqueFd open_folder_below(const std::string& root, std::string_view dos_dir, std::string& reason) {
    PlaceBelow place;
    if (walk_below(root, dos_dir, place, reason) != WalkOutcome::reached) return {};
    // The walk leaves the last part unopened, so one more step enters it.
    if (enter_folder(place, reason) != WalkOutcome::reached) return {};
    return std::move(place.folder);
}

} // namespace platform
