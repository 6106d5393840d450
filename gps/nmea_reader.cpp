#include "gps/nmea_reader.h"

#include <algorithm>

#include "gps/sentence_collector.h"
#include "gps/serial_driver.h"
#include "platform/clock.h"
#include "platform/idle.h"
#include "screen/text_screen.h"

namespace {
// A wait for the receiver rests in idle waits of at most this; bytes that end a line
// end the wait at once, so this only sets the steps in which a scripted run's clock moves.
constexpr int IDLE_SLICE_MS = 100;
} // namespace

int read_rmc_sentence(gps::SerialPort& port, NmeaSentence& sentence, ReaderCompanion* companion) {
    SentenceCollector collector(sentence, companion != nullptr);
    sentence.length = 0;
    sentence.text[0] = '\0';
    int64_t deadline = platform::clock_now_seconds() + READ_TIMEOUT_S;
    for (;;) {
        int result = 0;
        bool busy = false;
        bool found = false;
        while (!found) {
            SerialPeek waiting = serial_peek(port);
            if (waiting.first_count == 0) break;
            busy = true;
            serial_consume(port, collector.collect(waiting.first, waiting.first_count, found));
            if (found && (sentence.text[0] == '!' || !names_rmc(sentence.view()))) {
                companion->take_line(sentence.view());
                found = false;
            }
        }
        if (found) result = RMC_READ_OK;
        if (int key = poll_key_code()) {
            busy = true;
            if (companion && companion->take_key(key)) key = 0;
            if (key == KEY_ESC) result = RMC_READ_ESCAPE;
        }
        if (companion && companion->poll()) busy = true;
        if (platform::clock_now_seconds() > deadline) result = RMC_READ_TIMEOUT;
        if (result) {
            if (result != RMC_READ_OK) sentence = NmeaSentence{};
            return result;
        }
        if (!busy) {
            int64_t left_ms = (deadline + 1) * 1000 - platform::clock_now_ms();
            platform::idle_wait(int(std::min<int64_t>(left_ms, IDLE_SLICE_MS)));
        }
    }
}
