/*
 * Drives read_rmc_sentence over captures replayed through a serial port on a fake clock, and
 * checks which sentences it hands back, when it gives up and how keys end the wait. Input text is
 * built with nmea(), opened as a capture on the fixture's port, and compared with taken(), the
 * sentence without its line end. The fixture installs the fake time before each test, so waiting
 * costs no real time and elapsed milliseconds can be checked exactly. Bytes fall due as that clock
 * advances, whether a test moves it or the reader's own waits do.
 */
#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "gps/serial_port.h"
#include "gps/nmea_reader.h"
#include "gps/serial_driver.h"
#include "gps_test_support.h"
#include "damaged_lines.h"
#include "nmea_test_text.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/reset_for_test.h"
#include "screen/text_screen.h"

namespace {

using gps_test::nmea;
using gps_test::taken;

const std::string GGA = nmea("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
const std::string GSV = nmea("GPGSV,2,1,08,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45");
const std::string GLL = nmea("GPGLL,4916.45,N,12311.12,W,225444,A");
// The three RMC sentences differ in talker and in second (19, 20, 21), so a mix-up shows in a
// plain comparison.
const std::string RMC = nmea("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W");
const std::string RMC_2 = nmea("GNRMC,123520,A,4807.040,N,01131.002,E,022.4,084.4,230394,003.1,W");
const std::string RMC_3 = nmea("GLRMC,123521,A,4807.042,N,01131.004,E,022.4,084.4,230394,003.1,W");

class ReadRmcSentence : public ::testing::Test {
protected:
    void SetUp() override {
        platform::reset_for_test();
        backend = &gps_test::use_fake_time();
    }
    // Runs before the fixture's members are destroyed, so the port is closed while the capture is
    // still alive.
    void TearDown() override { serial_close(port, &serial_config); }

    // Opens a capture of content and reads one sentence.
    int open_and_read(const std::string& content) {
        // Kept in the fixture because later reads in the same test go on with this capture.
        capture = gps_test::open_capture(port, content);
        return read_rmc_sentence(port, sentence);
    }

    // Not owned; it refers to the backend that use_fake_time() returns, and its waits count shows
    // whether the reader idles or spins.
    gps_test::FakeTimeBackend* backend = nullptr;
    std::unique_ptr<gps_test::TempFile> capture;
    NmeaSentence sentence;
    gps::SerialPort port;
};

TEST_F(ReadRmcSentence, SkipsOtherSentencesAndTakesAnyTalkersRmc) {
    ASSERT_EQ(open_and_read(GGA + GSV + GLL + RMC_2 + GGA), RMC_READ_OK);
    EXPECT_EQ(sentence.view(), taken(RMC_2));
}

TEST_F(ReadRmcSentence, LeavesLaterBytesForTheNextCall) {
    ASSERT_EQ(open_and_read(RMC + GGA + RMC_2 + RMC_3), RMC_READ_OK);
    EXPECT_EQ(sentence.view(), taken(RMC));
    ASSERT_EQ(read_rmc_sentence(port, sentence), RMC_READ_OK);
    EXPECT_EQ(sentence.view(), taken(RMC_2));
    ASSERT_EQ(read_rmc_sentence(port, sentence), RMC_READ_OK);
    EXPECT_EQ(sentence.view(), taken(RMC_3));
    EXPECT_EQ(read_rmc_sentence(port, sentence), RMC_READ_TIMEOUT);
}

TEST_F(ReadRmcSentence, TakesOnlySentencesWhoseChecksumHoldsOrIsAbsent) {
    std::string body = "GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W";
    std::string wrong = "$" + body + "*00\r\n";
    // The right checksum is 6A, so the one digit present is correct and only the missing second
    // digit can reject the line.
    std::string cut_checksum = "$" + body + "*6\r\n";
    std::string lower_case = nmea("GPRMC,000000,A,4807.038,N,01131.000,E,0.0,0.0,230394,1.2,W");
    // The four last characters are two checksum digits, CR and LF; the loop changes just the
    // digits. A decimal digit has no lower case, hence the check that a letter was among them.
    for (size_t i = lower_case.size() - 4; i < lower_case.size() - 2; ++i) lower_case[i] = char(std::tolower(lower_case[i]));
    ASSERT_NE(lower_case, nmea("GPRMC,000000,A,4807.038,N,01131.000,E,0.0,0.0,230394,1.2,W")) << "needs a letter in the checksum";
    std::string none = "$GPRMC,000001,A,4807.038,N,01131.000,E,0.0,0.0,230394,,\r\n";
    ASSERT_EQ(open_and_read(wrong + cut_checksum + lower_case + none), RMC_READ_OK);
    EXPECT_EQ(sentence.view(), taken(lower_case));
    ASSERT_EQ(read_rmc_sentence(port, sentence), RMC_READ_OK);
    EXPECT_EQ(sentence.view(), taken(none));
}

TEST_F(ReadRmcSentence, DropsDamagedLinesAndEndsLinesAtCrAlone) {
    // Supplies both the bytes and the sentences expected from them, so a damaged line taken and a
    // good one dropped both fail the comparison.
    gps_test::DamagedCapture damaged = gps_test::damaged_capture();
    std::vector<std::string> got;
    capture = gps_test::open_capture(port, damaged.bytes);
    while (read_rmc_sentence(port, sentence) == RMC_READ_OK) got.emplace_back(sentence.view());
    EXPECT_EQ(got, damaged.taken);
    EXPECT_EQ(sentence.length, 0u) << "a time-out leaves no sentence";
}

TEST_F(ReadRmcSentence, ACaptureGoesOnWhereItStoppedWhenThePortIsOpenedAgain) {
    std::vector<std::string> sent;
    std::string content;
    // Six numbered sentences are spread over four openings: two are read in the first, one in each
    // of the next two, and the last two in the final one. Equality with sent proves that none is
    // lost, repeated or reordered.
    for (int i = 0; i < 6; ++i) {
        sent.push_back(taken(nmea("GPRMC,12000" + std::to_string(i) + ",A,4807.038,N,01131.000,E,0.0,0.0,230394,,")));
        content += GGA + sent.back() + "\r\n";
    }
    capture = gps_test::open_capture(port, content);
    std::vector<std::string> got;
    ASSERT_EQ(read_rmc_sentence(port, sentence), RMC_READ_OK);
    got.emplace_back(sentence.view());
    // Everything has arrived; what the program has not read is not lost at the close.
    platform::clock_advance_fake(10 * 1000);
    platform::notify_clock_listeners();
    // Leaves four sentences that have arrived but are unread when the port is closed.
    ASSERT_EQ(read_rmc_sentence(port, sentence), RMC_READ_OK);
    got.emplace_back(sentence.view());
    serial_close(port, &serial_config);
    for (int opening = 0; opening < 2; ++opening) {
        serial_open(port, &serial_config, chartview::ChartView{});
        ASSERT_TRUE(port.open);
        ASSERT_EQ(read_rmc_sentence(port, sentence), RMC_READ_OK);
        got.emplace_back(sentence.view());
        serial_close(port, &serial_config);
    }
    serial_open(port, &serial_config, chartview::ChartView{});
    while (read_rmc_sentence(port, sentence) == RMC_READ_OK) got.emplace_back(sentence.view());
    EXPECT_EQ(got, sent);
}

TEST_F(ReadRmcSentence, DropsLineNoiseAndRestartsAtEveryDollar) {
    std::string noise(300, 'x');
    std::string started_noise = "$GPRMC," + std::string(200, '7');        // no line end for too long
    std::string cut_short = "$GPRMC,123519,A,48";                            // a "$" begins again
    // It carries no checksum, which alone would be accepted, so only the missing "$" can reject
    // it.
    std::string no_dollar = "GPRMC,123519,A,4807.038,N,01131.000,E,0,0,,,\r\n"; // not a sentence
    // cut_short runs straight into RMC without a line end. If the second "$" did not start afresh,
    // the two would form one line with a failing checksum and RMC would be lost.
    ASSERT_EQ(open_and_read(noise + "\n" + started_noise + "\r\n" + no_dollar + cut_short + RMC), RMC_READ_OK);
    EXPECT_EQ(sentence.view(), taken(RMC));
}

TEST_F(ReadRmcSentence, TakesHighPrecisionSentencesLongerThanTheStandardAllows) {
    std::string rtk = nmea("GPRMC,113938.50,A,3842.86006889,N,11705.43645510,W,0.011,46.405,231122,999.9000,E,D");
    // NMEA 0183 allows 82 characters, "$" and line end included; this guards the test's point
    // should the text be edited.
    ASSERT_GT(rtk.size(), 82u);
    ASSERT_EQ(open_and_read(rtk), RMC_READ_OK);
    EXPECT_EQ(sentence.view(), taken(rtk));
}

TEST_F(ReadRmcSentence, ASentenceIsNotReportedTwiceByALaterLineEnd) {
    // The two later line ends close lines that hold no sentence; a collector that kept its
    // finished text would report it again there.
    ASSERT_EQ(open_and_read(RMC + "garbage\n\n"), RMC_READ_OK);
    EXPECT_EQ(read_rmc_sentence(port, sentence), RMC_READ_TIMEOUT);
}

TEST_F(ReadRmcSentence, TimesOutBetweenThreeAndFourSecondsWithoutSpinning) {
    capture = gps_test::open_capture(port, GGA + GSV);
    // The time-out is counted in whole clock seconds, so its length depends on where in a second
    // the call begins. The advance goes to the next whole second, or stays if already on one, and
    // then adds the offset: from 250 ms past a second with offset 500 it is 750 + 500.
    for (int64_t offset_ms : {0, 1, 500, 999}) {
        // Start the call at several places within a second of the clock.
        platform::clock_advance_fake((1000 - platform::clock_now_ms() % 1000) % 1000 + offset_ms);
        int64_t start = platform::clock_now_ms();
        int waits_before = backend->waits;
        EXPECT_EQ(read_rmc_sentence(port, sentence), RMC_READ_TIMEOUT);
        int64_t elapsed = platform::clock_now_ms() - start;
        // For offset 999 the call must last more than 2001 and at most 3001 ms; for offset 0, more
        // than 3000 and at most 4000.
        EXPECT_GT(elapsed, 3000 - offset_ms % 1000) << offset_ms;
        EXPECT_LE(elapsed, 4000 - offset_ms % 1000) << offset_ms;
        // Four seconds hold 40 waits of 100 ms, with one to spare; a spinning reader would go far
        // beyond.
        EXPECT_LE(backend->waits - waits_before, 41) << "each idle wait lasts up to 100 ms";
        EXPECT_EQ(platform::clock_now_seconds(), (start / 1000) + READ_TIMEOUT_S + 1);
    }
}

TEST_F(ReadRmcSentence, AnRmcSentenceAfterTheTimeOutWaitsInTheRing) {
    // A 4800 bit/s line brings 480 bytes a second. GGA has 67 bytes, so 29 copies make 1943 bytes,
    // about 4.05 seconds, and RMC begins to arrive only after the first call has given up.
    std::string four_seconds_of_gga;
    while (four_seconds_of_gga.size() < 4 * 480) four_seconds_of_gga += GGA;
    ASSERT_EQ(open_and_read(four_seconds_of_gga + RMC), RMC_READ_TIMEOUT);
    ASSERT_EQ(read_rmc_sentence(port, sentence), RMC_READ_OK);
    EXPECT_EQ(sentence.view(), taken(RMC));
}

struct KeyCase {
    const char* name;
    std::vector<int> keys; // -1 stands for an extended key's scan code UP (prefix 0 first)
    int result;
};

TEST_F(ReadRmcSentence, EscapeEndsTheWaitAndOtherKeysAreSwallowed) {
    const KeyCase cases[] = {
        {"escape", {KEY_ESC}, RMC_READ_ESCAPE},
        {"letters then escape", {'a', 'b', KEY_ESC}, RMC_READ_ESCAPE},
        {"extended key", {-1}, RMC_READ_TIMEOUT},
        {"enter", {0x0D}, RMC_READ_TIMEOUT},
    };
    // With no bytes to read, only a key or the time-out can end a call.
    capture = gps_test::open_capture(port, "");
    for (const KeyCase& c : cases) {
        for (int k : c.keys) {
            if (k < 0)
                platform::key_push_extended(platform::key_code::UP);
            else
                platform::key_push(uint8_t(k));
        }
        int64_t start = platform::clock_now_ms();
        EXPECT_EQ(read_rmc_sentence(port, sentence), c.result) << c.name;
        if (c.result == RMC_READ_ESCAPE) {
            // The fake clock has not moved, so the reader looked at the keys before its first
            // wait.
            EXPECT_EQ(platform::clock_now_ms(), start) << c.name << ": at once";
        }
        // An extended key is queued as two codes, and both must be gone; a scan code left behind
        // would be read as a key of its own in the next case.
        EXPECT_FALSE(platform::key_waiting()) << c.name;
    }
}

// The companion hears each key whole: an extended key is never taken for the
// letter of its scan code (PgUp is 0, 0x49; "I" is 0x49).
TEST_F(ReadRmcSentence, TheCompanionTellsExtendedKeysFromLetters) {
    // Logs each key, escape included, and answers false for escape alone, after which the read is
    // expected to end.
    struct KeyLog final : ReaderCompanion {
        std::vector<int> keys;
        void take_line(std::string_view) override {}
        bool take_key(int key) override {
            keys.push_back(key);
            return key != KEY_ESC;
        }
        bool poll() override { return false; }
    } companion;
    capture = gps_test::open_capture(port, "");
    platform::key_push('I');
    platform::key_push_extended(platform::key_code::PAGE_UP);
    platform::key_push('M');
    platform::key_push_extended(platform::key_code::RIGHT);
    platform::key_push(KEY_ESC);
    EXPECT_EQ(read_rmc_sentence(port, sentence, &companion), RMC_READ_ESCAPE);
    // Escape comes last in the list, so the companion hears even the key that ends the read.
    EXPECT_EQ(companion.keys, (std::vector<int>{'I', EXTENDED_KEY + platform::key_code::PAGE_UP, 'M',
                                                EXTENDED_KEY + platform::key_code::RIGHT, KEY_ESC}));
}

TEST_F(ReadRmcSentence, EscapeWinsOverASentenceInTheSamePass) {
    capture = gps_test::open_capture(port, RMC);
    platform::clock_advance_fake(1000); // the whole sentence is due
    platform::notify_clock_listeners();
    // The 70 bytes of RMC need about 146 ms at 480 bytes a second, so sentence and key are both
    // ready when the call starts and only the reader's order of checking decides.
    platform::key_push(KEY_ESC);
    EXPECT_EQ(read_rmc_sentence(port, sentence), RMC_READ_ESCAPE);
}

} // namespace
