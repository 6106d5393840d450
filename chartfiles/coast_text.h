#pragma once
// A coast file's text, cut into the lines its line reader gives: up to and with
// a line feed, at most 59 bytes; a longer line comes in pieces of 59 bytes,
// each of them a line of its own. The text is parsed as it is read, block by
// block, so that it is looked at while still in the processor's cache.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "chartfiles/coast_record.h"
#include "platform/data_files.h"

constexpr size_t COAST_LINE_BYTES = 59;

// Appends the records of a text's blocks, in any cutting, to records.
class CoastTextReader final : public platform::ContentSink {
public:
    explicit CoastTextReader(std::vector<CoastRecord>& records) : records_(records) {}
    // Makes room for the records of a text of this size.
    void expect(size_t bytes) override;
    void take(std::string_view block) override;
    // The text has ended: the records of its last pieces. A last piece without
    // its line feed is not used unless it is a full 59 bytes: a line reader
    // meets the end of the file only when a read comes up short.
    void finish();

private:
    std::vector<CoastRecord>& records_;
    std::string pending_; // the start of a piece that the next block ends
};
