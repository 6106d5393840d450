#pragma once
// The receive side of the GPS serial line: open, close, the number of bytes
// waiting and one byte at a time. A background reader (the platform's stand-in
// for the receive interrupt) fills a 16384-byte ring; at three quarters full the
// sender is throttled (RTS dropped on a real port, reading paused otherwise).
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "chartview/chart_view.h"

namespace gps {
struct SerialPort;
}

struct SerialPortConfig {
    int16_t port;           // 0 = the first serial port (COM1)
    int32_t baud;           // bit rate
    int16_t data_bits;      // 5 to 8
    int16_t stop_bits;      // 1 or 2
    int16_t parity;         // 0 none, 1 odd, 3 even, 5 mark, 7 space
    int16_t xon_xoff;       // non-zero: software flow control
    int16_t rts_cts;        // non-zero: hardware flow control
    int32_t break_ms;       // length of a line break (nothing here sends one)
    int32_t flow_timeout_s; // a flow-control wait longer than this is abandoned
};

// NMEA 0183 line settings: 4800 bit/s, 8N1, RTS/CTS.
extern const SerialPortConfig serial_config;

struct SerialPortStatus {
    // Bytes in the ring not yet taken; never above RX_RING_SIZE. The reader
    // changes it under the program, so read it afresh at every test.
    std::atomic<uint16_t> rx_count;
    std::atomic<uint8_t> mcr; // bit 0 DTR, bit 1 RTS (dropped while throttled), bit 3 OUT2

    // The rest is the port record of the DOS driver, kept for that record: set at
    // open, the line errors and CTS kept up to date by the reader as far as the
    // system reports them, and read by nothing in the program.
    int16_t rts_cts;
    int16_t xon_xoff;
    int16_t xoff_sent;
    int16_t xoff_received;
    std::atomic<int16_t> cts_ready;
    int16_t break_active;
    int16_t timeout_count;
    std::atomic<int16_t> framing_errors;
    std::atomic<int16_t> parity_errors;
    std::atomic<int16_t> overrun_errors;
    int32_t flow_timeout_ticks;
    int32_t break_ticks;
    uint8_t lsr;
    uint8_t lcr;
    uint8_t msr;
};

constexpr size_t RX_RING_SIZE = 16384;
constexpr size_t RX_HIGH_WATER = RX_RING_SIZE / 4 * 3;

// Opens the port's source (chosen with --gps, see gps_source_option.h) with the
// line settings of config (config->port is left to that choice) and a fresh,
// empty ring; the simulated receiver circles the centre of chart. Null when it
// cannot be opened; serial_open_error() then says why in plain words. An open
// port is closed at the program's end.
SerialPortStatus* serial_open(gps::SerialPort& port, const SerialPortConfig* config, const chartview::ChartView& chart);
void serial_close(gps::SerialPort& port, const SerialPortConfig* config);

// 0-255, or -1 when the port is closed or nothing is waiting.
int serial_read_byte(gps::SerialPort& port);

// The bytes waiting as (at most two) contiguous pieces of the ring, without taking
// them; then serial_consume(count) takes the first count of them. The fast way for
// a reader that scans many bytes at once; same effect as count serial_read_byte calls.
struct SerialPeek {
    const uint8_t* first;
    size_t first_count;
    const uint8_t* second;
    size_t second_count;
};
SerialPeek serial_peek(gps::SerialPort& port);
void serial_consume(gps::SerialPort& port, size_t count);

// Why the last serial_open failed: one line naming the source and the system's reason.
const char* serial_open_error(const gps::SerialPort& port);
