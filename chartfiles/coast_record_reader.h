#pragma once
// The records of a coast file's text in file order, read ahead by worker
// threads in chunks that start at line starts, so that each chunk is cut into
// exactly the lines of a reading from the start. While the caller would wait
// for a chunk it reads the next one nobody has taken, so a machine with few
// cores loses nothing to the waiting.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "chartfiles/coast_record.h"

namespace chartfiles {
// Record buffers kept from one reading to the next: a large chart is drawn again
// and again, and fresh buffers cost a page fault every few kilobytes each time
// (about a thousand for the largest chart).
struct CoastBuffers {
    std::vector<std::vector<CoastRecord>> spare;
    size_t spare_records = 0; // the capacity of spare together
};
} // namespace chartfiles

struct CoastChunking {
    size_t chunk_bytes; // a chunk ends at the first line start this far from its own start (at least 1)
    int workers;        // threads besides the caller's
};

// How a text of this size is best read on this machine: a small one in one
// chunk, without threads.
CoastChunking coast_chunking(size_t text_bytes);

class CoastRecordReader {
public:
    // text and buffers must outlive the reader; it takes its record buffers from
    // buffers and gives them back at the end.
    CoastRecordReader(std::string_view text, CoastChunking chunking, chartfiles::CoastBuffers& buffers);
    // Workers end after the chunk they are reading; the reader waits for them.
    ~CoastRecordReader();
    CoastRecordReader(const CoastRecordReader&) = delete;
    CoastRecordReader& operator=(const CoastRecordReader&) = delete;

    // The next record, valid until the next call; null after the last.
    const CoastRecord* next() {
        if (at_ == end_ && !next_chunk()) return nullptr;
        return at_++;
    }

private:
    struct Chunk {
        std::string_view text;
        std::vector<CoastRecord> records;
        std::atomic<bool> ready{false};
    };
    bool next_chunk();
    // Takes the first chunk nobody has taken and reads it; false when all are taken.
    bool read_untaken_chunk();

    chartfiles::CoastBuffers& buffers_;
    std::unique_ptr<Chunk[]> chunks_;
    size_t chunk_count_ = 0;
    size_t next_chunk_ = 0; // the caller's next one
    const CoastRecord* at_ = nullptr;
    const CoastRecord* end_ = nullptr;
    std::atomic<size_t> untaken_{0};
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> workers_;
};
