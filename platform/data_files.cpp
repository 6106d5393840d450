#include "platform/data_files.h"

#include "platform/descriptor_read.h"
#include "platform/descriptor_write.h"
#include "platform/folder_walk.h"
#include "platform/regular_file.h"
#include "platform/temporary_name.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace platform {
namespace {

struct Folders {
    std::string data = ".";
    std::string charts; // empty: no chart folder
};

Folders& folders() {
    static Folders f;
    return f;
}

std::string& open_error() {
    static std::string text;
    return text;
}

class BufferedInput final : public InputFile {
public:
    BufferedInput(UniqueFd fd, int64_t max_bytes, std::string shown)
        : fd_(std::move(fd)), reader_(fd_.get(), max_bytes), max_bytes_(max_bytes), shown_(std::move(shown)) {}

    bool read_line(char* buf, int size) override {
        if (size <= 0) return false;
        int n = 0;
        while (n < size - 1) {
            if (pos_ == len_ && !refill()) break;
            // Copy up to the next line feed in one go: this is the hot path of chart drawing.
            size_t want = std::min<size_t>(size_t(size - 1 - n), len_ - pos_);
            const char* start = buffer_ + pos_;
            const void* lf = std::memchr(start, '\n', want);
            size_t take = lf ? size_t(static_cast<const char*>(lf) - start) + 1 : want;
            std::memcpy(buf + n, start, take);
            n += int(take);
            pos_ += take;
            if (lf) break;
        }
        buf[n] = '\0';
        return n > 0;
    }
    bool at_end() const override { return eof_; }
    bool failed() const override { return !failure_.empty(); }
    std::string failure() const override { return failure_; }

private:
    bool refill() {
        if (eof_ || failed()) return false;
        ssize_t got = reader_.read(buffer_, sizeof buffer_);
        // The file grew past its limit: what is left of it is refused whole.
        if (got > 0 && reader_.too_large()) {
            failure_ = shown_ + ": " + too_large_words(max_bytes_);
            return false;
        }
        if (got < 0) failure_ = shown_ + ": " + std::strerror(errno);
        if (got == 0) eof_ = true;
        if (got <= 0) return false;
        pos_ = 0;
        len_ = size_t(got);
        return true;
    }
    UniqueFd fd_;
    LimitedReader reader_;
    int64_t max_bytes_;
    std::string shown_, failure_;
    char buffer_[65536];
    size_t pos_ = 0, len_ = 0;
    bool eof_ = false;
};

class SyncedAppend final : public OutputFile {
public:
    explicit SyncedAppend(UniqueFd fd) : fd_(std::move(fd)) {
        struct stat st;
        if (::fstat(fd_.get(), &st) == 0) whole_size_ = st.st_size;
        char last = '\n';
        if (whole_size_ > 0 && ::pread(fd_.get(), &last, 1, whole_size_ - 1) == 1) ends_within_line_ = last != '\n';
    }
    ~SyncedAppend() override { cut_back(); }

    bool write(const char* bytes, size_t count) override {
        if (!cut_back()) return false;
        // A power cut on board must lose at most the line being written.
        if (write_fully(fd_.get(), bytes, count) && sync_written_data(fd_.get())) {
            whole_size_ += off_t(count);
            if (count > 0) ends_within_line_ = bytes[count - 1] != '\n';
            return true;
        }
        cut_back();
        return false;
    }
    bool ends_within_line() const override { return ends_within_line_; }

private:
    // Takes back what a failed write left (a full disk takes part of a write);
    // false while that cannot be done, so that nothing is appended to the piece.
    bool cut_back() {
        struct stat st;
        if (::fstat(fd_.get(), &st) != 0) return false;
        if (st.st_size == whole_size_) return true;
        return ::ftruncate(fd_.get(), whole_size_) == 0 && sync_written_data(fd_.get());
    }
    UniqueFd fd_;
    off_t whole_size_ = 0;
    bool ends_within_line_ = false;
};

// A regular file below root to read; missing when it (or a folder on its way) does not exist.
UniqueFd open_below(const std::string& root, std::string_view dos_path, int64_t max_bytes, std::string& shown,
                    std::string& reason, bool& missing) {
    PlaceBelow place;
    WalkOutcome walk = walk_below(root, dos_path, place, reason);
    missing = walk == WalkOutcome::missing;
    UniqueFd fd;
    if (walk == WalkOutcome::reached) {
        // As spelt first: the folder is read only when the case differs.
        fd = open_regular_file(place.folder.get(), place.name, O_RDONLY, false, max_bytes, reason, &missing);
        if (!fd && missing && respell_in_folder(place))
            fd = open_regular_file(place.folder.get(), place.name, O_RDONLY, false, max_bytes, reason, &missing);
    }
    shown = place.host_path;
    return fd;
}

// The data folder's file, or the chart folder's when the data folder has none;
// shown names the file opened.
UniqueFd open_for_reading(std::string_view dos_path, int64_t max_bytes, std::string& shown) {
    const Folders& f = folders();
    std::string reason;
    bool missing = false;
    UniqueFd fd = open_below(f.data, dos_path, max_bytes, shown, reason, missing);
    if (!fd && missing && !f.charts.empty()) {
        std::string chart_shown;
        fd = open_below(f.charts, dos_path, max_bytes, chart_shown, reason, missing);
        shown = missing ? shown + " or " + chart_shown : chart_shown;
    }
    if (!fd) open_error() = shown + ": " + reason;
    return fd;
}

constexpr int64_t NS_PER_SECOND = 1000000000;
// A version vouches for a content only when the file's times are older than this
// at the reading: more than the coarsest rounding of file times (FAT's 2 s).
constexpr int64_t SETTLED_NS = 3 * NS_PER_SECOND;

int64_t nanoseconds(const timespec& t) { return int64_t(t.tv_sec) * NS_PER_SECOND + t.tv_nsec; }

constexpr size_t CONTENT_BLOCK_BYTES = 65536;

// The version of an open file, and whether its times are settled now (false too when unknown).
FileVersion version_of(int fd, bool& settled) {
    struct stat st;
    timespec now;
    settled = false;
    if (::fstat(fd, &st) != 0) return {};
    const FileVersion v{uint64_t(st.st_dev), uint64_t(st.st_ino), int64_t(st.st_size), nanoseconds(st.st_mtim),
                        nanoseconds(st.st_ctim)};
    if (::clock_gettime(CLOCK_REALTIME, &now) == 0) {
        const int64_t settled_before = nanoseconds(now) - SETTLED_NS;
        settled = v.modified_ns < settled_before && v.changed_ns < settled_before;
    }
    return v;
}

} // namespace

void set_data_directory(const std::string& dir) { folders().data = dir.empty() ? "." : dir; }
void set_chart_directory(const std::string& dir) { folders().charts = dir; }

std::unique_ptr<InputFile> open_input_file(std::string_view dos_path, int64_t max_bytes) {
    std::string shown;
    UniqueFd fd = open_for_reading(dos_path, max_bytes, shown);
    if (!fd) return nullptr;
    return std::make_unique<BufferedInput>(std::move(fd), max_bytes, shown);
}

bool read_whole_file(std::string_view dos_path, int64_t max_bytes, std::string& content) {
    content.clear();
    std::string shown;
    UniqueFd fd = open_for_reading(dos_path, max_bytes, shown);
    if (!fd) return false;
    if (read_to_end(fd.get(), max_bytes, content) == ReadOutcome::too_large) {
        content.clear();
        open_error() = shown + ": " + too_large_words(max_bytes);
        return false;
    }
    return true;
}

WholeFileRead read_file_if_changed(std::string_view dos_path, int64_t max_bytes, FileVersion& version,
                                   ContentSink& sink) {
    std::string shown;
    UniqueFd fd = open_for_reading(dos_path, max_bytes, shown);
    if (!fd) return WholeFileRead::cannot_open;
    // Taken before the reading: a change meanwhile gives the next call other times.
    bool settled;
    const FileVersion now = version_of(fd.get(), settled);
    if (settled && now == version) return WholeFileRead::unchanged;
    sink.expect(size_t(std::max<int64_t>(now.size, 0)));
    const std::unique_ptr<char[]> block(new char[CONTENT_BLOCK_BYTES]);
    LimitedReader reader(fd.get(), max_bytes);
    bool whole = true;
    for (;;) {
        const ssize_t got = reader.read(block.get(), CONTENT_BLOCK_BYTES);
        if (reader.too_large()) {
            version = FileVersion{};
            open_error() = shown + ": " + too_large_words(max_bytes);
            return WholeFileRead::cannot_open;
        }
        if (got <= 0) {
            whole = got == 0;
            break;
        }
        sink.take(std::string_view(block.get(), size_t(got)));
    }
    version = whole && settled ? now : FileVersion{};
    return WholeFileRead::read;
}

std::unique_ptr<OutputFile> open_append_file(std::string_view dos_path) {
    PlaceBelow place;
    std::string reason;
    if (walk_below(folders().data, dos_path, place, reason) == WalkOutcome::reached) {
        // An existing file in another case is appended to, not doubled by a new one.
        struct stat st;
        if (::fstatat(place.folder.get(), place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) respell_in_folder(place);
        // Read as well as written, for its last byte.
        UniqueFd fd = open_regular_file(place.folder.get(), place.name, O_RDWR | O_APPEND | O_CREAT, false, 0, reason);
        if (fd) {
            // A new file's name must survive a power cut as its records do.
            ::fsync(place.folder.get());
            return std::make_unique<SyncedAppend>(std::move(fd));
        }
    }
    open_error() = place.host_path + ": " + reason;
    return nullptr;
}

std::vector<std::string> list_directory(std::string_view dos_dir) {
    std::vector<std::string> names;
    std::string reason;
    UniqueFd folder = open_folder_below(folders().data, dos_dir, reason);
    if (!folder) return names;
    DIR* d = ::fdopendir(folder.get());
    if (!d) return names;
    folder.release(); // closedir closes it
    while (dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        names.emplace_back(e->d_name);
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

void remove_stale_temporary_files(std::string_view dos_dir, int64_t now_seconds) {
    constexpr int64_t STALE_AFTER_S = 24 * 60 * 60;
    std::vector<std::string> names;
    for (const std::string& name : list_directory(dos_dir))
        if (is_temporary_name(name)) names.push_back(name);
    if (names.empty()) return;
    std::string reason;
    UniqueFd folder = open_folder_below(folders().data, dos_dir, reason);
    if (!folder) return;
    for (const std::string& name : names) {
        struct stat st;
        if (::fstatat(folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        // Its status change too: a writer sets the last change of what it writes to the past.
        if (now_seconds - std::max<int64_t>(st.st_mtime, st.st_ctime) > STALE_AFTER_S)
            ::unlinkat(folder.get(), name.c_str(), 0);
    }
}

std::string host_path(std::string_view dos_path) {
    PlaceBelow place;
    std::string reason;
    WalkOutcome walk = walk_below(folders().data, dos_path, place, reason);
    if (walk == WalkOutcome::refused) return {};
    struct stat st;
    if (walk == WalkOutcome::reached && ::fstatat(place.folder.get(), place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        respell_in_folder(place);
    return place.host_path;
}

bool make_data_folder(std::string_view dos_dir, std::string& error) {
    PlaceBelow place;
    if (walk_below(folders().data, dos_dir, place, error) != WalkOutcome::reached) {
        error = place.host_path + ": " + error;
        return false;
    }
    if (respell_in_folder(place)) return true; // in any case: names are case-blind here
    if (::mkdirat(place.folder.get(), place.name.c_str(), 0777) == 0) {
        // The new folder's name must outlast a power cut as the files in it do.
        ::fsync(place.folder.get());
        return true;
    }
    error = place.host_path + ": " + std::strerror(errno);
    return false;
}

std::string last_open_error() { return open_error(); }

} // namespace platform
