// A capture file replayed like a tape at the line rate of 4800 bit/s.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>

#include "platform/descriptor_read.h"
#include "platform/gps_source/gps_source.h"
#include "platform/gps_source/line_end.h"
#include "platform/regular_file.h"

namespace platform {
namespace {

constexpr int64_t BYTES_PER_SECOND = 480; // 4800 bit/s, ten bits a byte
// A day of the line is about 41 MB; a capture beyond this is surely not one.
constexpr int64_t MAX_CAPTURE_BYTES = int64_t(256) << 20;

// Lines that start with "#" (gpsd's logs carry such comments) with their line ends
// (CR LF, LF or CR) taken out: the receiver never sent them.
std::vector<uint8_t> without_comments(std::string_view in) {
    std::vector<uint8_t> out;
    out.reserve(in.size());
    size_t start = 0;
    while (start < in.size()) {
        size_t end = start;
        while (end < in.size() && in[end] != '\n' && in[end] != '\r') ++end;
        size_t next = end;
        if (next < in.size() && in[next] == '\r') ++next;
        if (next < in.size() && in[next] == '\n' && (next == end || in[end] == '\r')) ++next;
        if (in[start] != '#') out.insert(out.end(), in.begin() + long(start), in.begin() + long(next));
        start = next;
    }
    return out;
}

} // namespace

// One play of the tape, from where it stood, starting at start_ms.
class TapePlay final : public PacedStream {
public:
    TapePlay(CaptureTape& tape, int64_t start_ms) : tape_(tape), start_ms_(start_ms), from_(tape.position_) {}

    size_t take_due(int64_t now_ms, uint8_t* out, size_t max) override {
        int64_t played = std::max<int64_t>(now_ms - start_ms_, 0) * BYTES_PER_SECOND / 1000;
        size_t due = size_t(std::min<int64_t>(int64_t(from_) + played, int64_t(tape_.bytes_.size())));
        size_t n = due > tape_.position_ ? std::min(due - tape_.position_, max) : 0;
        if (n) std::memcpy(out, tape_.bytes_.data() + tape_.position_, n);
        tape_.position_ += n;
        return n;
    }

    int64_t next_line_end_ms() const override {
        const std::vector<uint8_t>& bytes = tape_.bytes_;
        size_t at = tape_.position_;
        if (at >= bytes.size()) return INT64_MAX;
        const uint8_t* line_end = find_line_end(bytes.data() + at, bytes.size() - at);
        size_t last = line_end ? size_t(line_end - bytes.data()) : bytes.size() - 1;
        // Byte i of this play is due once (i + 1) bytes' time has passed.
        return start_ms_ + (int64_t(last - from_ + 1) * 1000 + BYTES_PER_SECOND - 1) / BYTES_PER_SECOND;
    }

private:
    CaptureTape& tape_;
    int64_t start_ms_;
    size_t from_;
};

CaptureTape::CaptureTape(std::string_view bytes) : bytes_(without_comments(bytes)) {}

void CaptureTape::rewind(size_t count) { position_ -= std::min(count, position_); }

std::unique_ptr<CaptureTape> load_capture_tape(const std::string& path, std::string& error) {
    // Only a regular file, opened without waiting: a FIFO or a device named as a
    // capture would otherwise hold the program in open() or read it forever.
    UniqueFd fd = open_regular_file(AT_FDCWD, path, O_RDONLY, true, MAX_CAPTURE_BYTES, error);
    if (!fd) return nullptr;
    std::string data;
    switch (read_to_end(fd.get(), MAX_CAPTURE_BYTES, data)) {
    case ReadOutcome::whole: return std::make_unique<CaptureTape>(data);
    case ReadOutcome::too_large: error = too_large_words(MAX_CAPTURE_BYTES); break;
    case ReadOutcome::failed: error = std::strerror(errno); break;
    }
    return nullptr;
}

std::unique_ptr<PacedStream> play_capture_tape(CaptureTape& tape, int64_t start_ms) {
    return std::make_unique<TapePlay>(tape, start_ms);
}

} // namespace platform
