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
    char line[COAST_LINE_BYTES + 1];
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const size_t want = std::min(size_t(end - p), COAST_LINE_BYTES);
        const void* lf = std::memchr(p, '\n', want);
        const size_t length = lf ? size_t(static_cast<const char*>(lf) - p) + 1 : want;
        if (!lf && length < COAST_LINE_BYTES) break;
        // A plain line is read where it lies: its line feed stops both numbers as
        // the NUL of a copy would. Any other piece is parsed from a NUL-terminated
        // copy: a NUL byte in the file ends the piece's text, and no number runs
        // on into the next piece.
        double packed_lat, packed_lon;
        if (lf && read_plain_coast_line(p, packed_lat, packed_lon)) {
            records.push_back(packed_coast_record(packed_lat, packed_lon));
        } else {
            std::memcpy(line, p, length);
            line[length] = '\0';
            records.push_back(read_coast_record(line));
        }
        p += length;
    }
}
