#pragma once
// Where the GPS bytes come from: a serial device, gpsd, an NMEA stream over TCP or
// UDP, a capture file or a simulated receiver. A background reader stands in for
// the receive interrupt and hands every byte to a sink (the program's ring); a
// source that goes away while open is reopened every second.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class GpsSourceKind { serial_device, gpsd, tcp, udp, capture_file, simulator };

struct GpsSourceAddress {
    GpsSourceKind kind = GpsSourceKind::serial_device;
    std::string path; // serial_device, capture_file
    std::string host; // gpsd, tcp; udp (empty: every local address)
    int port = 0;     // gpsd, tcp, udp
    std::string text; // as the user wrote it, for messages
};

// HOST[:PORT] or [IPV6][:PORT] (HOST may be empty); the port is left untouched
// when not given. False when it is neither.
bool parse_host_port(const std::string& authority, std::string& host, int& port, bool& port_given);

// Reads a --gps text: a device path, gpsd://HOST[:PORT], tcp://HOST:PORT,
// udp://[HOST]:PORT, file:PATH or sim. False with a message when it is none of them.
bool parse_gps_source(const std::string& text, GpsSourceAddress& address, std::string& error);

struct GpsLineSettings {
    long baud = 4800;
    int data_bits = 8;
    int stop_bits = 1;
    int parity = 0; // 0 none, 1 odd, 3 even, 5 mark, 7 space
    bool rts_cts = true;
    bool xon_xoff = false;
};

// What a serial line reports besides its bytes; counts are totals since the open.
struct GpsLineStatus {
    int framing_errors = 0;
    int parity_errors = 0;
    int overrun_errors = 0;
    bool cts = true;
};

// The receiving end, called from the reader (a thread of its own, or the clock
// listener of a scripted run): exactly one writer at a time.
class GpsByteSink {
public:
    virtual ~GpsByteSink() = default;
    // Room for this many bytes now.
    virtual size_t free_space() const = 0;
    // Stores count bytes, count <= free_space().
    virtual void store(const uint8_t* bytes, size_t count) = 0;
    // At the high-water mark the sender is to be held until the program has read on.
    virtual bool at_high_water() const = 0;
    virtual void throttled(bool on) = 0;
    virtual void line_status(const GpsLineStatus&) {}
};

// Bytes that fall due by the program's clock (a capture file, the simulator).
class PacedStream {
public:
    virtual ~PacedStream() = default;
    // Up to max of the bytes that are due at now_ms and not yet handed out.
    virtual size_t take_due(int64_t now_ms, uint8_t* out, size_t max) = 0;
    // When the next line end falls due; INT64_MAX when nothing more will come.
    virtual int64_t next_line_end_ms() const = 0;
};

// An open source; destroying it stops its reader and closes what it opened.
class GpsSource {
public:
    virtual ~GpsSource() = default;
};

// Opens any source but the simulator and a capture file with the line settings
// (they matter for a serial device only). Null with the system's reason in plain
// words in error.
std::unique_ptr<GpsSource> open_gps_source(const GpsSourceAddress& address, const GpsLineSettings& line,
                                           GpsByteSink& sink, std::string& error);

// Delivers a paced stream to the sink as its bytes fall due: by a thread on the
// real clock; on the fake clock of a scripted run each time the clock moves, so
// that every run gets the same bytes at the same moments.
std::unique_ptr<GpsSource> open_paced_source(std::unique_ptr<PacedStream> stream, GpsByteSink& sink);

// A capture file as a tape: it moves only while it is played, so a port closed and
// opened again goes on where it stopped. Lines starting with "#" are comments (as
// in gpsd's logs) and are taken out when it is loaded.
class CaptureTape {
public:
    explicit CaptureTape(std::string_view bytes);
    // Takes back the last count bytes played (received but never read), to be played again.
    void rewind(size_t count);

private:
    friend class TapePlay;
    std::vector<uint8_t> bytes_;
    size_t position_ = 0;
};

// Null with the reason in error.
std::unique_ptr<CaptureTape> load_capture_tape(const std::string& path, std::string& error);

// The tape played on from where it stands at the line rate of 4800 bit/s (480 bytes
// a second) from start_ms on; silent at its end. The tape must outlive the play.
std::unique_ptr<PacedStream> play_capture_tape(CaptureTape& tape, int64_t start_ms);

} // namespace platform
