#include <algorithm>
#include <cstring>

#include "navmath/nmea_checksum.h"
#include "gps/nmea_reader.h"
#include "gps/serial_driver.h"
#include "platform/clock.h"
#include "platform/idle.h"
#include "screen/text_screen.h"

char rmc_sentence[NMEA_LINE_SIZE];

namespace {

constexpr int NMEA_MAX_CHARS = NMEA_LINE_SIZE - 1;
// A wait for the receiver rests in idle waits of at most this; bytes that end a line
// end the wait at once, so this only sets the steps in which a scripted run's clock moves.
constexpr int IDLE_SLICE_MS = 100;

char nmea_line[NMEA_LINE_SIZE];

struct Collector {
    int pos = 0;
    bool started = false;
};

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A sentence without "*" has no checksum to test. One with it must end in "*hh"
// (then CR LF) and hh must match its contents.
bool checksum_holds(const char* line, int length) {
    const char* end = line + length;
    while (end > line && (end[-1] == '\n' || end[-1] == '\r')) --end;
    const char* star = static_cast<const char*>(std::memchr(line, '*', size_t(end - line)));
    if (!star) return true;
    if (end - star != 3) return false;
    int high = hex_value(star[1]), low = hex_value(star[2]);
    return high >= 0 && low >= 0 && nmea_checksum(line + 1, star) == (high << 4 | low);
}

bool is_rmc(const char* line, int length) {
    return length > 6 && line[3] == 'R' && line[4] == 'M' && line[5] == 'C' && checksum_holds(line, length);
}

// Collects sentences from bytes; returns how many it took, stopping after the line
// feed of an RMC sentence (then found is set, and the sentence is in rmc_sentence).
// Nothing before a "$" belongs to a sentence, a "$" always begins a new one, and a
// run longer than any sentence is noise, dropped up to the next "$".
size_t collect(const uint8_t* bytes, size_t count, Collector& c, bool& found) {
    size_t i = 0;
    while (i < count) {
        if (!c.started) {
            const void* dollar = std::memchr(bytes + i, '$', count - i);
            if (!dollar) return count;
            i = size_t(static_cast<const uint8_t*>(dollar) - bytes) + 1;
            c.pos = 0;
            c.started = true;
            nmea_line[c.pos++] = '$';
            continue;
        }
        const uint8_t* from = bytes + i;
        size_t span = std::min(count - i, size_t(NMEA_MAX_CHARS - c.pos));
        const void* lf = std::memchr(from, '\n', span);
        size_t upto = lf ? size_t(static_cast<const uint8_t*>(lf) - from) + 1 : span;
        if (const void* dollar = std::memchr(from, '$', upto)) {
            i += size_t(static_cast<const uint8_t*>(dollar) - from);
            c.started = false; // the next "$" begins again
            continue;
        }
        std::memcpy(nmea_line + c.pos, from, upto);
        c.pos += int(upto);
        i += upto;
        if (lf) {
            c.started = false;
            nmea_line[c.pos] = '\0';
            if (is_rmc(nmea_line, c.pos)) {
                std::memcpy(rmc_sentence, nmea_line, size_t(c.pos) + 1);
                found = true;
                return i;
            }
        } else if (c.pos == NMEA_MAX_CHARS && i < count) {
            c.started = false; // longer than any sentence
        }
    }
    return count;
}

} // namespace

int read_rmc_sentence() {
    Collector collector;
    rmc_sentence[0] = '\0';
    int64_t deadline = platform::clock_now_seconds() + READ_TIMEOUT_S;
    for (;;) {
        int result = 0;
        bool busy = false;
        bool found = false;
        while (!found) {
            SerialPeek waiting = serial_peek();
            if (waiting.first_count == 0) break;
            busy = true;
            serial_consume(collect(waiting.first, waiting.first_count, collector, found));
        }
        if (found) result = RMC_READ_OK;
        if (int key = poll_key()) {
            busy = true;
            if (key == KEY_ESC) result = RMC_READ_ESCAPE;
        }
        if (platform::clock_now_seconds() > deadline) result = RMC_READ_TIMEOUT;
        if (result) return result;
        if (!busy) {
            int64_t left_ms = (deadline + 1) * 1000 - platform::clock_now_ms();
            platform::idle_wait(int(std::min<int64_t>(left_ms, IDLE_SLICE_MS)));
        }
    }
}
