// A capture file replayed at the line rate of 4800 bit/s.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/gps_source/gps_source.h"

namespace platform {
namespace {

constexpr int64_t BYTES_PER_SECOND = 480; // 4800 bit/s, ten bits a byte
// A day of the line is about 41 MB; a capture beyond this is surely not one.
constexpr long MAX_CAPTURE_BYTES = 256L << 20;

class CaptureStream final : public PacedStream {
public:
    CaptureStream(std::vector<uint8_t> data, int64_t start_ms) : data_(std::move(data)), start_ms_(start_ms) {}

    size_t take_due(int64_t now_ms, uint8_t* out, size_t max) override {
        int64_t elapsed = now_ms - start_ms_;
        size_t due = elapsed <= 0 ? 0 : size_t(std::min<int64_t>(elapsed * BYTES_PER_SECOND / 1000, int64_t(data_.size())));
        size_t n = due > handed_ ? std::min(due - handed_, max) : 0;
        if (n > 0) std::memcpy(out, data_.data() + handed_, n); // an empty capture's data() may be null
        handed_ += n;
        return n;
    }

    int64_t next_line_end_ms() const override {
        if (handed_ >= data_.size()) return INT64_MAX;
        const void* lf = std::memchr(data_.data() + handed_, '\n', data_.size() - handed_);
        size_t last = lf ? size_t(static_cast<const uint8_t*>(lf) - data_.data()) : data_.size() - 1;
        // Byte i is due once (i + 1) bytes' time has passed.
        return start_ms_ + (int64_t(last + 1) * 1000 + BYTES_PER_SECOND - 1) / BYTES_PER_SECOND;
    }

private:
    std::vector<uint8_t> data_;
    int64_t start_ms_;
    size_t handed_ = 0;
};

} // namespace

std::unique_ptr<PacedStream> open_capture_stream(const std::string& path, int64_t start_ms, std::string& error) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = std::strerror(errno);
        return nullptr;
    }
    std::vector<uint8_t> data;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        data.insert(data.end(), buf, buf + n);
        if (data.size() > size_t(MAX_CAPTURE_BYTES)) break;
    }
    bool failed = std::ferror(f);
    int err = errno;
    std::fclose(f);
    if (failed) {
        error = std::strerror(err);
        return nullptr;
    }
    if (data.size() > size_t(MAX_CAPTURE_BYTES)) {
        error = "larger than 256 MB, so not a capture";
        return nullptr;
    }
    return std::make_unique<CaptureStream>(std::move(data), start_ms);
}

} // namespace platform
