#pragma once
// The 16384-byte receive ring between the background reader (the one writer) and
// the program (the one reader). Each side moves only its own index; the count in
// SerialPortStatus is the one value both change, atomically.
#include <cstddef>
#include <cstdint>

#include "gps/serial_driver.h"
#include "platform/gps_source/gps_source.h"

class ReceiveRing final : public platform::GpsByteSink {
public:
    explicit ReceiveRing(SerialPortStatus& status) : status_(status) {}

    // A fresh, empty ring; false when there is no memory for it.
    bool allocate();
    void release();
    bool allocated() const { return buffer_ != nullptr; }

    // Reader side.
    SerialPeek peek() const;
    void consume(size_t count);

    // Writer side.
    size_t free_space() const override;
    void store(const uint8_t* bytes, size_t count) override;
    bool at_high_water() const override;
    void throttled(bool on) override;
    void line_status(const platform::GpsLineStatus& line) override;

private:
    static constexpr uint16_t RX_MASK = RX_RING_SIZE - 1;
    SerialPortStatus& status_;
    uint8_t* buffer_ = nullptr;
    uint16_t rx_head_ = 0; // written by the writer only; both indexes wrap at 65536
    uint16_t rx_tail_ = 0; // written by the reader only
};
