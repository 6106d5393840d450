/*
 * Turns bytes from a second serial port into AIS lines for a companion. Choosing a source only
 * fills in the port and marks it chosen, opening acts on a chosen port, and draining and closing
 * do nothing while the port is closed, so a failed opening needs no special care later.
 */
#include "live/ais_receiver.h"

#include <cstdio>

#include "gps/gps_source_option.h"
#include "gps/serial_driver.h"
#include "platform/readable_text.h"

namespace ais {

bool choose_ais_source(AisReceiver& receiver, const std::string& text, std::string& error) {
    if (text == "sim") {
        error = "--ais takes a receiver; there is no simulated AIS";
        return false;
    }
    if (!set_gps_source(receiver.port, text, error)) return false;
    // Set only once the source text has been accepted, so a refused text leaves the flag as it was
    // and cannot make opening try the port.
    receiver.chosen = true;
    return true;
}

void open_ais_receiver(AisReceiver& receiver, const chartview::ChartView& chart) {
    if (!receiver.chosen || receiver.port.open) return;
    if (!serial_open(receiver.port, &serial_config, chart))
        platform::print_to_terminal(std::string("no AIS from --ais: ") + serial_open_error(receiver.port));
}

void close_ais_receiver(AisReceiver& receiver) {
    if (receiver.port.open) serial_close(receiver.port, &serial_config);
}

bool drain_ais_receiver(AisReceiver& receiver, ReaderCompanion& companion) {
    if (!receiver.port.open) return false;
    bool any = false;
    for (;;) {
        SerialPeek waiting = serial_peek(receiver.port);
        if (waiting.first_count == 0) return any;
        any = true;
        bool found = false;
        // The collector says how many bytes it used, and just those are released; the rest come
        // back at the next peek. A finished line must be handed on before the next pass collects
        // into the same buffer.
        serial_consume(receiver.port, receiver.collector.collect(waiting.first, waiting.first_count, found));
        // Only AIS counts from this receiver: the position is the GPS's.
        if (found && receiver.line.text[0] == '!') companion.take_line(receiver.line.view());
    }
}

} // namespace ais
