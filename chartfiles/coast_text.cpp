#include "chartfiles/coast_text.h"

#include <algorithm>
#include <cstring>

void read_coast_records(std::string_view text, std::vector<CoastRecord>& records) {
    // Each piece is parsed from a NUL-terminated copy: a NUL byte in the file ends
    // the piece's text, and no number runs on into the next piece.
    char line[COAST_LINE_BYTES + 1];
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const size_t want = std::min(size_t(end - p), COAST_LINE_BYTES);
        const void* lf = std::memchr(p, '\n', want);
        const size_t length = lf ? size_t(static_cast<const char*>(lf) - p) + 1 : want;
        if (!lf && length < COAST_LINE_BYTES) break;
        std::memcpy(line, p, length);
        line[length] = '\0';
        records.push_back(read_coast_record(line));
        p += length;
    }
}

size_t coast_line_start_from(std::string_view text, size_t pos) {
    if (pos == 0) return 0;
    if (pos >= text.size()) return text.size();
    const size_t lf = text.find('\n', pos - 1);
    return lf == std::string_view::npos ? text.size() : lf + 1;
}
