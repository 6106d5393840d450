#include "platform/data_files.h"

#include "platform/descriptor_read.h"
#include "platform/descriptor_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {

std::string& data_dir() {
    static std::string dir = ".";
    return dir;
}

std::string& open_error() {
    static std::string text;
    return text;
}

// Splits a DOS path at backslashes; refuses parts that could leave the data directory.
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

// The entry of dir that matches name, exactly or ignoring case.
std::string find_entry(const std::string& dir, const std::string& name) {
    std::string exact = dir + "/" + name;
    struct stat st;
    if (::lstat(exact.c_str(), &st) == 0) return name;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return name;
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

std::string resolve(std::string_view dos_path) {
    std::vector<std::string> parts;
    if (!split_dos_path(dos_path, parts)) return {};
    std::string path = data_dir();
    for (const auto& p : parts) path += "/" + find_entry(path, p);
    return path;
}

class BufferedInput final : public InputFile {
public:
    explicit BufferedInput(int fd) : fd_(fd) {}
    ~BufferedInput() override { ::close(fd_); }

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
    bool failed() const override { return error_; }

private:
    bool refill() {
        if (eof_ || error_) return false;
        ssize_t got;
        do got = ::read(fd_, buffer_, sizeof buffer_);
        while (got < 0 && errno == EINTR);
        if (got < 0) error_ = true;
        if (got == 0) eof_ = true;
        if (got <= 0) return false;
        pos_ = 0;
        len_ = size_t(got);
        return true;
    }
    int fd_;
    char buffer_[65536];
    size_t pos_ = 0, len_ = 0;
    bool eof_ = false, error_ = false;
};

class SyncedAppend final : public OutputFile {
public:
    explicit SyncedAppend(int fd) : fd_(fd) {}
    ~SyncedAppend() override { ::close(fd_); }
    bool write(const char* bytes, size_t count) override {
        if (!write_fully(fd_, bytes, count)) return false;
        // A power cut on board must lose at most the line being written.
        return ::fdatasync(fd_) == 0;
    }

private:
    int fd_;
};

void note_error(std::string_view dos_path, const std::string& path, int err) {
    if (path.empty()) open_error() = std::string(dos_path) + ": the name leads outside the data directory";
    else open_error() = path + ": " + std::strerror(err);
}

// A descriptor of a file (not a directory) for reading, or -1 with the error noted.
int open_for_reading(std::string_view dos_path) {
    std::string path = resolve(dos_path);
    int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        note_error(dos_path, path, errno);
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        note_error(dos_path, path, EISDIR);
        return -1;
    }
    return fd;
}

} // namespace

void set_data_directory(const std::string& dir) { data_dir() = dir.empty() ? "." : dir; }
const std::string& data_directory() { return data_dir(); }

std::unique_ptr<InputFile> open_input_file(std::string_view dos_path) {
    int fd = open_for_reading(dos_path);
    if (fd < 0) return nullptr;
    return std::make_unique<BufferedInput>(fd);
}

bool read_whole_file(std::string_view dos_path, std::string& content) {
    content.clear();
    int fd = open_for_reading(dos_path);
    if (fd < 0) return false;
    read_to_end(fd, content);
    ::close(fd);
    return true;
}

std::unique_ptr<OutputFile> open_append_file(std::string_view dos_path) {
    std::string path = resolve(dos_path);
    int fd = path.empty() ? -1 : ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        note_error(dos_path, path, errno);
        return nullptr;
    }
    return std::make_unique<SyncedAppend>(fd);
}

std::vector<std::string> list_directory(std::string_view dos_dir) {
    std::vector<std::string> names;
    std::string path = resolve(dos_dir);
    if (path.empty()) return names;
    DIR* d = ::opendir(path.c_str());
    if (!d) return names;
    while (dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        names.emplace_back(e->d_name);
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

std::string host_path(std::string_view dos_path) { return resolve(dos_path); }

std::string last_open_error() { return open_error(); }

} // namespace platform
