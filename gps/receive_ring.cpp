/*
 * Carries received bytes from one writer thread to one reader thread without a lock. The writer
 * copies bytes in with store and only then raises the shared count; the reader sees that count in
 * peek, reads the pieces and gives the room back with consume. allocate and release change the
 * buffer with no such guard, so neither side may be running then.
 */
#include "gps/receive_ring.h"

#include <algorithm>
#include <cstring>
#include <new>

static_assert((RX_RING_SIZE & (RX_RING_SIZE - 1)) == 0 && 65536 % RX_RING_SIZE == 0,
              "the ring indexes wrap at 65536, so the size must divide it");

namespace {
constexpr uint8_t MCR_RTS = 0x02;
}

bool ReceiveRing::allocate() {
    release();
    buffer_ = new (std::nothrow) uint8_t[RX_RING_SIZE];
    rx_head_ = rx_tail_ = 0;
    status_.rx_count = 0;
    return buffer_ != nullptr;
}

void ReceiveRing::release() {
    delete[] buffer_;
    buffer_ = nullptr;
}

SerialPeek ReceiveRing::peek() const {
    if (!buffer_) return {nullptr, 0, nullptr, 0};
    // Acquire: the bytes the count covers are in the buffer.
    size_t count = status_.rx_count.load(std::memory_order_acquire);
    size_t at = rx_tail_ & RX_MASK;
    // With the tail at 16380 and 10 bytes waiting, the first piece is the last 4 bytes of the
    // buffer and the second the 6 at its start.
    size_t first = std::min(count, RX_RING_SIZE - at);
    return {buffer_ + at, first, buffer_, count - first};
}

void ReceiveRing::consume(size_t count) {
    rx_tail_ = uint16_t(rx_tail_ + count);
    // Release: the writer may reuse these bytes only after they have been read.
    status_.rx_count.fetch_sub(uint16_t(count), std::memory_order_acq_rel);
}

size_t ReceiveRing::free_space() const { return RX_RING_SIZE - status_.rx_count.load(std::memory_order_acquire); }

// count must be at most free_space(), or unread bytes are overwritten. The room cannot shrink
// between the two calls, as only this side adds.
void ReceiveRing::store(const uint8_t* bytes, size_t count) {
    size_t at = rx_head_ & RX_MASK;
    size_t first = std::min(count, RX_RING_SIZE - at);
    std::memcpy(buffer_ + at, bytes, first);
    std::memcpy(buffer_, bytes + first, count - first);
    rx_head_ = uint16_t(rx_head_ + count);
    status_.rx_count.fetch_add(uint16_t(count), std::memory_order_release);
}

bool ReceiveRing::at_high_water() const { return status_.rx_count.load(std::memory_order_relaxed) >= RX_HIGH_WATER; }

void ReceiveRing::throttled(bool on) {
    if (on)
        status_.mcr.fetch_and(uint8_t(~MCR_RTS));
    else
        status_.mcr.fetch_or(MCR_RTS);
}

void ReceiveRing::line_status(const platform::GpsLineStatus& line) {
    status_.framing_errors = int16_t(line.framing_errors);
    status_.parity_errors = int16_t(line.parity_errors);
    status_.overrun_errors = int16_t(line.overrun_errors);
    status_.cts_ready = line.cts ? 1 : 0;
}
