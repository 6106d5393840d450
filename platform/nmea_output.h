#pragma once
// NMEA sentences out to an autopilot or a chart program: a serial device, TCP
// readers that connect to orika, or UDP datagrams to one address. Sending never
// blocks: a reader that does not keep up loses whole batches of sentences, never
// parts of one, and holds at most a few kilobytes; a reader that connects again,
// or a serial device that comes back, gets the sentences from then on.
#include <cstddef>
#include <memory>
#include <string>

namespace platform {

enum class NmeaOutputKind { serial_device, tcp_listen, udp };

struct NmeaOutputTarget {
    NmeaOutputKind kind = NmeaOutputKind::serial_device;
    std::string path; // serial_device
    std::string host; // tcp_listen: the local address (empty: all); udp: where to
    int port = 0;
    long baud = 4800; // serial_device, 8N1 without flow control
    std::string text; // as the user wrote it, for messages
};

constexpr long DEFAULT_NMEA_OUTPUT_BAUD = 4800;

// A --nmea-out text: a device path, tcp://:PORT or tcp://HOST:PORT (listen there),
// udp://HOST:PORT (send there). False with a message when it is none of them.
bool parse_nmea_output_target(const std::string& text, NmeaOutputTarget& target, std::string& error);

// What a TCP reader may have waiting, in orika and in the system, before new
// sentences are dropped for it; and how many readers are served at once.
constexpr size_t MAX_QUEUED_BYTES_PER_READER = 4096;
constexpr int MAX_NMEA_READERS = 256;

class NmeaOutput {
public:
    virtual ~NmeaOutput() = default;
    // Sends a batch of whole sentences to every reader; returns at once.
    virtual void send(const std::string& sentences) = 0;
    // TCP readers connected now (1 for a serial device or UDP that is open).
    virtual int reader_count() const = 0;
    // Bytes waiting in orika for readers that were slow, summed over them.
    virtual size_t queued_bytes() const = 0;
};

// Opens the target: the device, the listening socket or the UDP socket. Null with
// the reason in plain words in error.
std::unique_ptr<NmeaOutput> open_nmea_output(const NmeaOutputTarget& target, std::string& error);

} // namespace platform
