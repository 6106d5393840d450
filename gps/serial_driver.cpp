#include "gps/serial_driver.h"

#include <memory>
#include <string>

#include "gps/gps_source_option.h"
#include "gps/receive_ring.h"
#include "gps/simulated_receiver.h"
#include "platform/clock.h"
#include "platform/gps_source/gps_source.h"
#include "platform/program_end.h"

const SerialPortConfig serial_config = {
    .port = 0,
    .baud = 4800,
    .data_bits = 8,
    .stop_bits = 1,
    .parity = 0,
    .xon_xoff = 0,
    .rts_cts = 1,
    .break_ms = 220,
    .flow_timeout_s = 180,
};

SerialPortStatus* serial_handle = nullptr;

namespace {

constexpr int TICKS_PER_SECOND = 18;
constexpr int MS_PER_TICK = 55;
constexpr uint8_t MCR_DTR_RTS_OUT2 = 0x0B;

SerialPortStatus status;
ReceiveRing ring(status);
std::unique_ptr<platform::GpsSource> source;
bool port_open = false;
std::string open_error;

void reset_status(const SerialPortConfig& c) {
    status.rts_cts = c.rts_cts;
    status.xon_xoff = c.xon_xoff;
    status.xoff_sent = 0;
    status.xoff_received = 0;
    status.cts_ready = 1;
    status.break_active = 0;
    status.timeout_count = 0;
    status.framing_errors = 0;
    status.parity_errors = 0;
    status.overrun_errors = 0;
    status.rx_count = 0;
    status.flow_timeout_ticks = c.flow_timeout_s * TICKS_PER_SECOND;
    status.break_ticks = c.break_ms / MS_PER_TICK;
    status.lsr = 0;
    status.lcr = uint8_t((c.data_bits - 5) | ((c.stop_bits - 1) << 2) | (c.parity << 3));
    status.msr = 0;
    status.mcr = MCR_DTR_RTS_OUT2;
}

platform::GpsLineSettings line_settings(const SerialPortConfig& c) {
    platform::GpsLineSettings line;
    line.baud = c.baud;
    line.data_bits = c.data_bits;
    line.stop_bits = c.stop_bits;
    line.parity = c.parity;
    line.rts_cts = c.rts_cts != 0;
    line.xon_xoff = c.xon_xoff != 0;
    return line;
}

void close_at_program_end() {
    if (port_open) serial_close(&serial_config);
}

} // namespace

SerialPortStatus* serial_open(const SerialPortConfig* config) {
    static bool hooked = false;
    if (!hooked) platform::at_program_end(close_at_program_end);
    hooked = true;

    const platform::GpsSourceAddress& address = chosen_gps_source();
    auto fail = [&](const std::string& reason) -> SerialPortStatus* {
        open_error = "cannot open the GPS source '" + address.text + "': " + reason;
        return nullptr;
    };
    if (port_open) return fail("it is open already");
    reset_status(*config);
    if (!ring.allocate()) return fail("no memory for the receive buffer");

    std::string reason;
    if (address.kind == platform::GpsSourceKind::simulator) {
        source = platform::open_paced_source(make_simulated_receiver(platform::clock_now_ms()), ring);
    } else if (address.kind == platform::GpsSourceKind::capture_file) {
        if (platform::CaptureTape* tape = chosen_capture_tape(reason))
            source = platform::open_paced_source(platform::play_capture_tape(*tape, platform::clock_now_ms()), ring);
    } else {
        source = platform::open_gps_source(address, line_settings(*config), ring, reason);
    }
    if (!source) {
        ring.release();
        return fail(reason);
    }
    port_open = true;
    return &status;
}

void serial_close(const SerialPortConfig* /*config*/) {
    source.reset(); // the reader has stopped when this returns
    // A capture goes on at the first byte the program has not read.
    std::string unused;
    platform::CaptureTape* tape = port_open ? chosen_capture_tape(unused) : nullptr;
    if (tape) tape->rewind(status.rx_count);
    status.mcr = 0;
    ring.release();
    port_open = false;
}

int serial_read_byte() {
    if (!port_open) return -1;
    SerialPeek p = ring.peek();
    if (p.first_count == 0) return -1;
    int byte = p.first[0];
    ring.consume(1);
    return byte;
}

SerialPeek serial_peek() {
    if (!port_open) return {nullptr, 0, nullptr, 0};
    return ring.peek();
}

void serial_consume(size_t count) {
    if (port_open) ring.consume(count);
}

const char* serial_open_error() { return open_error.c_str(); }
