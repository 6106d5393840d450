/*
 * Reads whole files and puts new ones in place so that no half-written file ever bears the final
 * name. Both ways of writing go through write_temporary, which leaves a synced file beside the
 * target or nothing. Replacing then renames it over the old name, while creating links it to a
 * name that must be free. Ending signals are held for the whole of either operation and looked for
 * between the steps.
 */
#include "platform/host_files.h"

#include "platform/descriptor_read.h"
#include "platform/descriptor_write.h"
#include "platform/ending_signals.h"
#include "platform/regular_file.h"
#include "platform/temporary_name.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

std::string reason(const std::string& path) { return path + ": " + std::strerror(errno); }

} // namespace

bool read_host_file(const std::string& path, std::string& content, std::string& error, int64_t max_bytes) {
    std::string why;
    UniqueFd fd = open_regular_file(AT_FDCWD, path, O_RDONLY, true, max_bytes, why);
    if (!fd) {
        error = path + ": " + why;
        return false;
    }
    content.clear();
    switch (read_to_end(fd.get(), max_bytes, content)) {
    case ReadOutcome::whole: return true;
    case ReadOutcome::too_large: error = path + ": " + too_large_words(max_bytes); break;
    case ReadOutcome::failed: error = reason(path); break;
    }
    // A failed read may have left part of the file here. When the open failed instead, the
    // caller's old content is still in place.
    content.clear();
    return false;
}

namespace {

// How much is written between two looks for a signal.
constexpr size_t WRITE_PIECE = size_t(1) << 20;

// A temporary file written in full, and the file it holds.
struct Temporary {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
};

// The content in a new temporary file beside path, synced. False, with the
// file removed again, when it cannot be written or a held signal came.
bool write_temporary(const std::string& path, const std::string& content, int64_t modified_seconds,
                     const EndingSignalsHeld& signals, Temporary& temp, std::string& error) {
    temp.path = temporary_path_template(path);
    int fd = ::mkstemp(temp.path.data());
    if (fd < 0) {
        error = reason(path);
        return false;
    }
    // mkstemp makes the file readable by its owner alone; fchmod gives the usual mode, whatever
    // the umask.
    bool ok = ::fchmod(fd, 0644) == 0;
    bool stopped = false;
    for (size_t at = 0; ok && at < content.size(); at += WRITE_PIECE) {
        // Looked at before each piece, so a signal waits for 1 MiB at most. Empty content skips
        // the loop, and the callers look once more before they give the final name.
        if ((stopped = signals.one_came())) break;
        ok = write_fully(fd, content.data() + at, std::min(WRITE_PIECE, content.size() - at));
    }
    // The first entry is the access time, which UTIME_OMIT leaves as it is.
    timespec times[2] = {{0, UTIME_OMIT}, {time_t(modified_seconds), 0}};
    struct stat st;
    // The time is set before fsync so that it is synced along with the content. The first failure
    // skips the rest and leaves its errno for the message.
    ok = ok && !stopped && (modified_seconds < 0 || ::futimens(fd, times) == 0) && ::fsync(fd) == 0 &&
         ::fstat(fd, &st) == 0;
    // Taken before close, which could change errno.
    if (!ok) error = stopped ? path + ": stopped by a signal" : reason(path);
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = reason(path);
    }
    if (!ok) {
        ::unlink(temp.path.c_str());
        return false;
    }
    // The device and inode identify this file later, when it may bear another name.
    temp.device = st.st_dev;
    temp.inode = st.st_ino;
    return true;
}

// Takes a name away again, unless another file has come in its place meanwhile.
void unlink_if_holding(const std::string& path, const Temporary& temp) {
    struct stat st;
    // lstat does not follow a symbolic link, so a link put in this place, even one to our file, is
    // left alone.
    if (::lstat(path.c_str(), &st) == 0 && st.st_dev == temp.device && st.st_ino == temp.inode) ::unlink(path.c_str());
}

// New names must survive a power cut as the files' content does.
void sync_folders_of(const std::vector<NewHostFile>& files) {
    std::string synced;
    for (const NewHostFile& f : files) {
        size_t slash = f.path.find_last_of('/');
        // "x" gives ".", "/x" gives "/" and "a/x" gives "a". Only a repeat of the folder just
        // before is skipped, so files grouped by folder cost one sync each.
        std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : f.path.substr(0, slash);
        if (dir == synced) continue;
        int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
        synced = dir;
    }
}

} // namespace

bool write_host_file_atomically(const std::string& path, const std::string& content, std::string& error) {
    // Lives until the function returns, by which time the temporary file has been renamed or
    // removed.
    EndingSignalsHeld signals;
    Temporary temp;
    if (!write_temporary(path, content, -1, signals, temp, error)) return false;
    bool ok = false;
    if (signals.one_came()) error = path + ": stopped by a signal";
    else if (!(ok = ::rename(temp.path.c_str(), path.c_str()) == 0)) error = reason(path);
    if (!ok) ::unlink(temp.path.c_str());
    return ok;
}

bool create_host_files_atomically(const std::vector<NewHostFile>& files, std::string& error) {
    EndingSignalsHeld signals;
    std::vector<Temporary> temps;
    bool ok = true;
    for (size_t i = 0; ok && i < files.size(); ++i) {
        Temporary temp;
        ok = write_temporary(files[i].path, files[i].content, files[i].modified_seconds, signals, temp, error);
        if (ok) temps.push_back(temp);
    }
    // The last look for a signal: once the linking starts it runs to its end.
    if (ok && signals.one_came()) {
        ok = false;
        error = "stopped by a signal";
    }
    // A link, unlike a rename, fails when the name exists: nothing is ever replaced.
    size_t linked = 0;
    // Counts the names made so far. If the third of five is taken, linked stays 2 and just the
    // first two are withdrawn.
    for (; ok && linked < temps.size(); ++linked) {
        const std::string& path = files[linked].path;
        if (::link(temps[linked].path.c_str(), path.c_str()) != 0) {
            ok = false;
            error = errno == EEXIST ? path + ": exists already" : reason(path);
            break;
        }
    }
    if (!ok)
        for (size_t i = 0; i < linked; ++i) unlink_if_holding(files[i].path, temps[i]);
    // Needed after success too, since a link leaves the temporary name standing beside the new
    // one. A write that failed has removed its own file and is not in temps.
    for (const Temporary& temp : temps) ::unlink(temp.path.c_str());
    if (ok) sync_folders_of(files);
    return ok;
}

bool create_host_file_atomically(const std::string& path, const std::string& content, int64_t modified_seconds,
                                 std::string& error) {
    return create_host_files_atomically({{path, content, modified_seconds}}, error);
}

// False when either path cannot be looked up, such as an output file not made yet.
bool same_host_file(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool host_file_modification_time(const std::string& path, int64_t& seconds, std::string& error) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        error = reason(path);
        return false;
    }
    seconds = int64_t(st.st_mtime);
    return true;
}

} // namespace platform
