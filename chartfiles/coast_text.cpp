#include "chartfiles/coast_text.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "chartfiles/plain_coast_line.h"

namespace {

// Lines in the bundled charts take 22 bytes; room for a record every 20 bytes
// is seldom too little, and then the vector grows.
constexpr size_t BYTES_PER_RECORD = 20;

// Appends the records of the pieces at the start of text and returns the bytes
// they take: every piece when the text is the end of the file, else those that
// begin 59 bytes or more before its end (the others may go on in what follows).
size_t read_coast_pieces(std::string_view text, bool ends_file, std::vector<CoastRecord>& records) {
    // Room for the plain reading's reach past a short piece.
    char line[COAST_LINE_BYTES + 1 + PLAIN_LINE_REACH]{};
    const char* p = text.data();
    const char* const end = p + text.size();
    double packed_lat, packed_lon;
    // The last plain line's numbers, made a record only after the next line is
    // read: the division and conversions then overlap that reading.
    double last_lat = 0, last_lon = 0;
    bool held = false;
    while (p < end) {
        const bool whole_piece_here = size_t(end - p) >= COAST_LINE_BYTES;
        if (!whole_piece_here && !ends_file) break;
        // Far from the text's end (the plain reading's reach in the text) a
        // plain line is read where it lies, before its end is known: what the
        // reading takes ends within the piece, at the byte that ends the shape,
        // as it would at the NUL of a copy. The line feed is then looked for
        // only after the numbers.
        if (whole_piece_here) {
            if (const char* after = read_plain_coast_line(p, packed_lat, packed_lon)) {
                const char* const piece_end = p + COAST_LINE_BYTES;
                while (after < piece_end && *after != '\n') ++after;
                if (held) records.push_back(packed_coast_record(last_lat, last_lon));
                last_lat = packed_lat;
                last_lon = packed_lon;
                held = true;
                p = after < piece_end ? after + 1 : piece_end;
                continue;
            }
        }
        if (held) records.push_back(packed_coast_record(last_lat, last_lon));
        held = false;
        const size_t want = std::min(size_t(end - p), COAST_LINE_BYTES);
        const void* lf = std::memchr(p, '\n', want);
        const size_t length = lf ? size_t(static_cast<const char*>(lf) - p) + 1 : want;
        if (!lf && length < COAST_LINE_BYTES) {
            p = end; // the unfinished last piece
            break;
        }
        // From a NUL-terminated copy: a NUL byte in the file ends the piece's
        // text, and no number runs on into the next piece.
        std::memcpy(line, p, length);
        line[length] = '\0';
        records.push_back(read_coast_record(line));
        p += length;
    }
    if (held) records.push_back(packed_coast_record(last_lat, last_lon));
    return size_t(p - text.data());
}

} // namespace

void CoastTextReader::expect(size_t bytes) { records_.reserve(records_.size() + bytes / BYTES_PER_RECORD + 1); }

void CoastTextReader::take(std::string_view block) {
    if (!pending_.empty()) {
        // The pending piece is ended with the block's first bytes; what follows
        // is read from the block itself.
        const size_t held = pending_.size();
        const size_t bridge = std::min(block.size(), 2 * COAST_LINE_BYTES);
        pending_.append(block.substr(0, bridge));
        const size_t used = read_coast_pieces(pending_, false, records_);
        if (bridge == block.size()) {
            pending_.erase(0, used);
            return;
        }
        // With 118 bytes added, fewer than 59 were left: the pieces read took the held ones.
        block.remove_prefix(used - held);
        pending_.clear();
    }
    pending_.assign(block.substr(read_coast_pieces(block, false, records_)));
}

void CoastTextReader::finish() {
    read_coast_pieces(pending_, true, records_);
    pending_.clear();
    // Room the guess left over is given back when it is more than an eighth.
    if (records_.capacity() - records_.size() > records_.size() / 8) records_.shrink_to_fit();
}
