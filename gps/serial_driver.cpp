/*
 * Opens, reads and closes the GPS line, whether a simulator, a capture file or another source
 * feeds it. serial_open resets the status, allocates the ring and starts the source that fills it;
 * the read calls then take bytes from the ring alone. serial_close stops the source before it
 * frees the ring, and can run from a caller, the port's destructor or the program-end hook.
 */
#include "gps/serial_driver.h"

#include <memory>
#include <string>

#include "gps/gps_source_option.h"
#include "gps/serial_port.h"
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

namespace {

constexpr int TICKS_PER_SECOND = 18;
constexpr int MS_PER_TICK = 55;
constexpr uint8_t MCR_DTR_RTS_OUT2 = 0x0B;

void reset_status(SerialPortStatus& status, const SerialPortConfig& c) {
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
    // 180 s become 3240 ticks; the 220 ms break below becomes 4.
    status.flow_timeout_ticks = c.flow_timeout_s * TICKS_PER_SECOND;
    status.break_ticks = c.break_ms / MS_PER_TICK;
    status.lsr = 0;
    // Data bits less 5, stop bits less 1 from bit 2, parity from bit 3: 8N1 gives 0x03; 7 data
    // bits, parity 3 and one stop bit give 0x1A.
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

} // namespace

namespace gps {

SerialPort::SerialPort() {
    std::string unused;
    platform::parse_gps_source(DEFAULT_GPS_SOURCE, address, unused);
}

SerialPort::~SerialPort() {
    if (open) serial_close(*this, &serial_config);
}

} // namespace gps

SerialPortStatus* serial_open(gps::SerialPort& port, const SerialPortConfig* config, const chartview::ChartView& chart) {
    const platform::GpsSourceAddress& address = port.address;
    auto fail = [&](const std::string& reason) -> SerialPortStatus* {
        port.open_error = "cannot open the GPS source '" + address.text + "': " + reason;
        return nullptr;
    };
    // Tested before reset_status, which would zero the count a running reader is using.
    if (port.open) return fail("it is open already");
    reset_status(port.status, *config);
    if (!port.ring.allocate()) return fail("no memory for the receive buffer");

    std::string reason;
    if (address.kind == platform::GpsSourceKind::simulator) {
        port.source = platform::open_paced_source(make_simulated_receiver(platform::clock_now_ms(), chart), port.ring);
    } else if (address.kind == platform::GpsSourceKind::capture_file) {
        if (platform::CaptureTape* tape = chosen_capture_tape(port, reason))
            port.source =
                platform::open_paced_source(platform::play_capture_tape(*tape, platform::clock_now_ms()), port.ring);
    } else {
        platform::GpsLineSettings line = line_settings(*config);
        if (port.baud) line.baud = *port.baud;
        port.source = platform::open_gps_source(address, line, port.ring, reason);
    }
    // A capture that could not be had ends here too, as port.source was never set.
    if (!port.source) {
        port.ring.release();
        return fail(reason);
    }
    port.open = true;
    // The hook refers to port itself, so it must be cancelled before port goes away; the
    // destructor sees to that through serial_close.
    port.end_hook = platform::at_program_end([&port] { serial_close(port, &serial_config); });
    return &port.status;
}

// The source goes first: until its reader stops, rx_count may change and the ring's buffer is in
// use. port.open is cleared last because the rewind tests it.
void serial_close(gps::SerialPort& port, const SerialPortConfig* /*config*/) {
    if (port.end_hook) platform::cancel_at_program_end(port.end_hook);
    port.end_hook = 0;
    port.source.reset(); // the reader has stopped when this returns
    // A capture goes on at the first byte the program has not read.
    if (port.open && port.tape) port.tape->rewind(port.status.rx_count);
    port.status.mcr = 0;
    port.ring.release();
    port.open = false;
}

int serial_read_byte(gps::SerialPort& port) {
    if (!port.open) return -1;
    SerialPeek p = port.ring.peek();
    // The first piece holds at least one byte whenever any are waiting, so the second need not be
    // looked at.
    if (p.first_count == 0) return -1;
    int byte = p.first[0];
    port.ring.consume(1);
    return byte;
}

SerialPeek serial_peek(gps::SerialPort& port) {
    if (!port.open) return {nullptr, 0, nullptr, 0};
    return port.ring.peek();
}

void serial_consume(gps::SerialPort& port, size_t count) {
    // count must be no more than serial_peek reported, or rx_count wraps below zero.
    if (port.open) port.ring.consume(count);
}

const char* serial_open_error(const gps::SerialPort& port) { return port.open_error.c_str(); }
