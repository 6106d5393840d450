#include "chartfiles/coast_record_reader.h"

#include <algorithm>
#include <system_error>

#include "chartfiles/coast_text.h"
#include "platform/usable_cores.h"

namespace {
// About 5000 lines, a third of a millisecond of reading: small enough that the
// drawing starts soon and the chunks spread evenly over the threads, large
// enough that handing them out costs nothing.
constexpr size_t CHUNK_BYTES = 128 * 1024;
// Starting a thread costs about as much as reading a chunk: smaller texts are read by the caller alone.
constexpr size_t MIN_THREADED_BYTES = 4 * CHUNK_BYTES;
// Beyond this the caller's drawing, not the reading, sets the pace.
constexpr size_t MAX_WORKERS = 7;

// Spare record buffers are kept up to 12 MB, twice what the largest bundled chart needs.
constexpr size_t MAX_SPARE_RECORDS = size_t(1) << 20;
} // namespace

CoastChunking coast_chunking(size_t text_bytes) {
    const size_t cores = size_t(platform::usable_cores());
    if (text_bytes < MIN_THREADED_BYTES || cores < 2) return {CHUNK_BYTES, 0};
    const size_t chunks = (text_bytes + CHUNK_BYTES - 1) / CHUNK_BYTES;
    return {CHUNK_BYTES, int(std::min({cores, chunks, MAX_WORKERS + 1}) - 1)};
}

CoastRecordReader::CoastRecordReader(std::string_view text, CoastChunking chunking, chartfiles::CoastBuffers& buffers)
    : buffers_(buffers) {
    std::vector<std::string_view> pieces;
    for (size_t begin = 0, end; begin < text.size(); begin = end) {
        end = coast_line_start_from(text, begin + std::max<size_t>(chunking.chunk_bytes, 1));
        pieces.push_back(text.substr(begin, end - begin));
    }
    chunk_count_ = pieces.size();
    chunks_ = std::make_unique<Chunk[]>(chunk_count_);
    for (size_t i = 0; i < chunk_count_; ++i) chunks_[i].text = pieces[i];
    for (size_t i = 0; i < chunk_count_ && !buffers_.spare.empty(); ++i) {
        buffers_.spare_records -= buffers_.spare.back().capacity();
        chunks_[i].records = std::move(buffers_.spare.back());
        buffers_.spare.pop_back();
    }

    // The caller reads as well, so one chunk needs no worker.
    const size_t workers = std::min<size_t>(size_t(std::max(chunking.workers, 0)), chunk_count_ ? chunk_count_ - 1 : 0);
    try {
        for (size_t i = 0; i < workers; ++i)
            workers_.emplace_back([this] {
                while (!stopping_.load(std::memory_order_relaxed) && read_untaken_chunk()) {
                }
            });
    } catch (const std::system_error&) {
        // Threads the system will not start: the caller reads what they would have.
    }
}

CoastRecordReader::~CoastRecordReader() {
    stopping_.store(true, std::memory_order_relaxed);
    for (std::thread& worker : workers_) worker.join();
    for (size_t i = 0; i < chunk_count_; ++i) {
        std::vector<CoastRecord>& records = chunks_[i].records;
        if (records.capacity() == 0 || buffers_.spare_records + records.capacity() > MAX_SPARE_RECORDS) continue;
        buffers_.spare_records += records.capacity();
        records.clear();
        buffers_.spare.push_back(std::move(records));
    }
}

bool CoastRecordReader::read_untaken_chunk() {
    const size_t i = untaken_.fetch_add(1, std::memory_order_relaxed);
    if (i >= chunk_count_) return false;
    Chunk& chunk = chunks_[i];
    // Filled here and moved in at the end: the chunks lie side by side, and
    // pushing onto chunk.records would share a cache line with the neighbours'
    // threads at every record.
    std::vector<CoastRecord> records = std::move(chunk.records);
    read_coast_records(chunk.text, records);
    chunk.records = std::move(records);
    chunk.ready.store(true, std::memory_order_release);
    chunk.ready.notify_one();
    return true;
}

bool CoastRecordReader::next_chunk() {
    for (;;) {
        if (next_chunk_ == chunk_count_) return false;
        Chunk& chunk = chunks_[next_chunk_];
        while (!chunk.ready.load(std::memory_order_acquire))
            if (!read_untaken_chunk()) chunk.ready.wait(false, std::memory_order_acquire);
        ++next_chunk_;
        if (chunk.records.empty()) continue; // a chunk of one unfinished last piece
        at_ = chunk.records.data();
        end_ = at_ + chunk.records.size();
        return true;
    }
}
