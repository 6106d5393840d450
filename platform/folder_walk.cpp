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
        char c = i < dos_path.size() ? dos_path[i] : '\\';
        if (c == '\\') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
            continue;
        }
        if (c == '/' || c == '\0') return false;
        part.push_back(c);
    }
    for (const auto& p : parts)
        if (p == "." || p == "..") return false;
    return true;
}

// The entry of the folder that matches name, exactly or ignoring case; name itself when none does.
std::string find_entry(int folder, const std::string& name) {
    struct stat st;
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return name;
    int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return name;
    DIR* d = ::fdopendir(listing);
    if (!d) {
        ::close(listing);
        return name;
    }
    std::string found = name;
    while (dirent* e = ::readdir(d)) {
        if (::strcasecmp(e->d_name, name.c_str()) == 0) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

// A folder inside folder, never through a link.
WalkOutcome open_subfolder(UniqueFd& folder, const std::string& name, std::string& reason) {
    UniqueFd sub(::openat(folder.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!sub) {
        int err = errno;
        struct stat st;
        if (err == ENOENT) {
            reason = std::strerror(err);
            return WalkOutcome::missing;
        }
        bool link = ::fstatat(folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
        reason = link ? "is " + file_type_words(S_IFLNK) : std::strerror(err);
        return WalkOutcome::refused;
    }
    folder = std::move(sub);
    return WalkOutcome::reached;
}

} // namespace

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
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        std::string name = find_entry(place.folder.get(), parts[i]);
        place.host_path += "/" + name;
        WalkOutcome step = open_subfolder(place.folder, name, reason);
        if (step != WalkOutcome::reached) return step;
    }
    place.name = find_entry(place.folder.get(), parts.back());
    place.host_path += "/" + place.name;
    return WalkOutcome::reached;
}

UniqueFd open_folder_below(const std::string& root, std::string_view dos_dir, std::string& reason) {
    PlaceBelow place;
    if (walk_below(root, dos_dir, place, reason) != WalkOutcome::reached) return {};
    if (open_subfolder(place.folder, place.name, reason) != WalkOutcome::reached) return {};
    return std::move(place.folder);
}

} // namespace platform
