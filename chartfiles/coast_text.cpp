#include "chartfiles/coast_text.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "chartfiles/plain_coast_line.h"

namespace {

size_t line_feeds(std::string_view text) {
    size_t n = 0;
    const char* const end = text.data() + text.size();
    for (const char* p = text.data(); (p = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)))); ++p) ++n;
    return n;
}

} // namespace

void read_coast_records(std::string_view text, std::vector<CoastRecord>& records) {
    // One record a line feed, as nearly every line is shorter than a piece.
    records.reserve(records.size() + line_feeds(text) + 1);
    // Room for the plain reading's reach past a short piece.
    char line[COAST_LINE_BYTES + 1 + PLAIN_LINE_REACH]{};
    const char* p = text.data();
    const char* const end = p + text.size();
    double packed_lat, packed_lon;
    while (p < end) {
        // Far from the text's end (every piece whole, the plain reading's reach
        // in the text) a plain line is read where it lies, before its end is
        // known: what the reading takes ends within the piece, at the byte that
        // ends the shape, as it would at the NUL of a copy. The line feed is then
        // looked for only after the numbers.
        if (size_t(end - p) >= COAST_LINE_BYTES) {
            if (const char* after = read_plain_coast_line(p, packed_lat, packed_lon)) {
                const char* const piece_end = p + COAST_LINE_BYTES;
                while (after < piece_end && *after != '\n') ++after;
                records.push_back(packed_coast_record(packed_lat, packed_lon));
                p = after < piece_end ? after + 1 : piece_end;
                continue;
            }
        }
        const size_t want = std::min(size_t(end - p), COAST_LINE_BYTES);
        const void* lf = std::memchr(p, '\n', want);
        const size_t length = lf ? size_t(static_cast<const char*>(lf) - p) + 1 : want;
        if (!lf && length < COAST_LINE_BYTES) break;
        // From a NUL-terminated copy: a NUL byte in the file ends the piece's
        // text, and no number runs on into the next piece.
        std::memcpy(line, p, length);
        line[length] = '\0';
        records.push_back(read_coast_record(line));
        p += length;
    }
}
