#pragma once
// The second receiver of --ais: an AIS receiver's NMEA port (the same source forms
// as --gps but the simulator), read while the recording screen runs.
#include <string>

#include "chartview/chart_view.h"
#include "gps/nmea_reader.h"
#include "gps/sentence_collector.h"
#include "gps/serial_port.h"

namespace ais {

struct AisReceiver {
    bool chosen = false; // --ais given
    gps::SerialPort port;
    NmeaSentence line;   // a line may arrive over several reads
    SentenceCollector collector{line, true};
};

// Checks the source text and makes it the receiver's; false with a message.
bool choose_ais_source(AisReceiver& receiver, const std::string& text, std::string& error);

// Opens a chosen receiver; one that cannot be opened is named on stderr and left
// closed, and the recording goes on without it.
void open_ais_receiver(AisReceiver& receiver, const chartview::ChartView& chart);
void close_ais_receiver(AisReceiver& receiver);

// Hands every "!" line waiting to the companion; true when bytes were waiting.
bool drain_ais_receiver(AisReceiver& receiver, ReaderCompanion& companion);

} // namespace ais
