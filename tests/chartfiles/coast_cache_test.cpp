// The coast drawing parses each file once into the cache and draws from it.
// Whether parsed now or earlier, it must give what a line-by-line reading
// gives: the same records, the same pixels, the same key polls.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "chartview/region_table.h"
#include "chart_files_fixture.h"
#include "chartfiles/chart_file_size.h"
#include "chartfiles/chart_segment.h"
#include "chartfiles/additional_files.h"
#include "chartfiles/coast_file.h"
#include "chartfiles/coast_text.h"
#include "screen/text_screen.h"

namespace {

using CoastCacheTest = ChartFilesTest;

// Lines are read with a buffer of 60 bytes: at most 59 bytes and the NUL.
constexpr int LINE_BUFFER = 60;

// The reference: the file read line by line as fgets reads it, each line drawn as it comes.
int draw_line_by_line(const chartview::ChartView& view, const std::string& dos_path) {
    std::unique_ptr<platform::InputFile> file = platform::open_input_file(dos_path, MAX_CHART_FILE_BYTES);
    EXPECT_TRUE(file) << dos_path;
    if (!file) return -1;
    ChartPen pen(view, COAST_COLOUR);
    char line[LINE_BUFFER]{};
    for (;;) {
        if (poll_key() == KEY_ESC) return KEY_ESC;
        if (!file->read_line(line, sizeof line) || file->at_end() || file->failed()) return 0;
        const CoastRecord record = read_coast_record(line);
        if (record.is_break()) pen.lift();
        else pen.draw_to(record.lat, record.lon);
    }
}

std::vector<CoastRecord> records_line_by_line(const std::string& dos_path) {
    std::vector<CoastRecord> records;
    std::unique_ptr<platform::InputFile> file = platform::open_input_file(dos_path, MAX_CHART_FILE_BYTES);
    char line[LINE_BUFFER]{};
    while (file->read_line(line, sizeof line) && !file->at_end() && !file->failed()) records.push_back(read_coast_record(line));
    return records;
}

// Bit for bit, NaN included.
bool same_records(const std::vector<CoastRecord>& a, const std::vector<CoastRecord>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::bit_cast<uint32_t>(a[i].lat) != std::bit_cast<uint32_t>(b[i].lat) ||
            std::bit_cast<uint32_t>(a[i].lon) != std::bit_cast<uint32_t>(b[i].lon))
            return false;
    return true;
}

// Lines of every awkward kind: long ones cut into pieces mid-number, NULs, CRs
// without line feeds, blank lines, exponents, breaks, signs and stray text.
std::string random_coast_text(unsigned seed, int lines) {
    using namespace std::string_literals;
    std::mt19937 rng(seed);
    const std::string alphabet = "0123456789012345678901234567890123456789..,,,-- \r\re\0x9"s, plain = "35.4012,139.2250\r\n";
    std::uniform_int_distribution<int> kind(0, 9), length(0, 150), pick(0, int(alphabet.size()) - 1);
    std::string text;
    for (int i = 0; i < lines; ++i) {
        switch (kind(rng)) {
        case 0: text += "99,0\r\n"; break;
        case 1: text += std::string(size_t(length(rng)), ' ') + plain; break; // a piece ends inside the number
        case 2: text += "\n"; break;
        case 3: // long enough for pieces now and then
            for (int n = length(rng); n > 0; --n) text += alphabet[size_t(pick(rng))];
            text += "\n";
            break;
        default:
            for (int n = length(rng) / 6; n > 0; --n) text += alphabet[size_t(pick(rng))];
            text += "\n";
        }
    }
    return text;
}

struct Fixture {
    const char* what;
    std::string text;
};

std::vector<Fixture> nasty_fixtures() {
    const std::string point = "35.20,139.45\n";
    return {
        {"empty file", ""},
        {"one line", point},
        {"one line without line feed", "35.20,139.45"},
        {"only a line feed", "\n"},
        {"58, 59 and 60 bytes with the line feed", std::string(45, ' ') + point + std::string(46, ' ') + point +
                                                      std::string(47, ' ') + point + point},
        {"a line of three pieces and a bit",
         std::string(50, '0') + "35.2012345,139.4512345" + std::string(120, ' ') + "35.10,139.30\r\n" + point},
        {"a last line of exactly one piece without line feed", point + std::string(59 - 12, ' ') + "35.25,139.50"},
        {"a last line one byte over a piece without line feed", point + std::string(60 - 12, ' ') + "35.25,139.50"},
        {"a last line of two whole pieces without line feed", point + std::string(118 - 12, '1') + "35.25,139.50"},
        {"NULs end a line's text", std::string("35.20,139.45\n35.25\0,139.50\n\0\0\n35.3\0000,139\n", 41) + point},
        {"carriage returns without line feeds", [] {
             std::string t;
             for (int i = 0; i < 40; ++i) t += "35.2" + std::to_string(i) + ",139.4" + std::to_string(i) + "\r";
             return t;
         }()},
        {"blank lines and breaks", "\n\n99\n" + point + "\n99,0\n90.00,139.5\n" + point + point + "\n"},
        {"random lines", random_coast_text(7, 3000)},
        {"random lines without a last line feed", random_coast_text(8, 2000) + "35.20,139.45"},
    };
}

TEST_F(CoastCacheTest, TheParseGivesTheRecordsOfTheLineByLineReading) {
    for (const Fixture& f : nasty_fixtures()) {
        write("COAST/NASTY.CT3", f.text);
        const std::vector<CoastRecord>* parsed = coast_cache.records("COAST\\NASTY.CT3", MAX_CHART_FILE_BYTES);
        ASSERT_TRUE(parsed) << f.what;
        EXPECT_TRUE(same_records(*parsed, records_line_by_line("COAST\\NASTY.CT3"))) << f.what;
    }
}

// The reading's blocks end anywhere: within a line, a piece, a number.
TEST_F(CoastCacheTest, AnyCuttingIntoBlocksGivesTheRecordsOfTheLineByLineReading) {
    for (const Fixture& f : nasty_fixtures()) {
        write("COAST/NASTY.CT3", f.text);
        const std::vector<CoastRecord> expected = records_line_by_line("COAST\\NASTY.CT3");
        for (size_t block : {1, 2, 7, 58, 59, 60, 117, 118, 119, 120, 1000, 65536}) {
            std::vector<CoastRecord> records;
            CoastTextReader reader(records);
            reader.expect(f.text.size());
            for (size_t at = 0; at < f.text.size(); at += block)
                reader.take(std::string_view(f.text).substr(at, block));
            reader.finish();
            EXPECT_TRUE(same_records(records, expected)) << f.what << ", blocks of " << block << " bytes";
        }
    }
}

// Key typed ahead: n polls see 'x' and then comes ESC (n = -1: no ESC at all).
// The keys nobody polled are left waiting and counted.
struct DrawingRun {
    int result;
    Pixels screen;
    int unpolled_keys;
};

template <typename Draw> DrawingRun run_with_keys(int polls_before_esc, int extra_keys, Draw draw) {
    platform::key_clear();
    for (int i = 0; i < polls_before_esc; ++i) platform::key_push('x');
    if (polls_before_esc >= 0) platform::key_push(KEY_ESC);
    for (int i = 0; i < extra_keys; ++i) platform::key_push('y');
    platform::framebuffer_clear();
    DrawingRun run{draw(), {}, 0};
    run.screen = platform::framebuffer().pixels;
    while (platform::key_waiting()) {
        platform::key_pop();
        ++run.unpolled_keys;
    }
    return run;
}

void expect_same_run(const DrawingRun& cached, const DrawingRun& reference, const std::string& what) {
    EXPECT_EQ(cached.result, reference.result) << what;
    EXPECT_EQ(cached.unpolled_keys, reference.unpolled_keys) << what;
    EXPECT_TRUE(cached.screen == reference.screen) << what;
}

TEST_F(CoastCacheTest, PollsOncePerLineAndOnceMoreBeforeTheEnd) {
    write("COAST/FIVE.CT3", "35.20,139.45\n35.25,139.50\n99\n35.15,139.40\n35.10,139.45\n");
    const DrawingRun run = run_with_keys(-1, 10, [&] { return draw_coast_file("COAST\\", "FIVE.CT3"); });
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.unpolled_keys, 10 - 6);

    for (const Fixture& f : nasty_fixtures()) {
        write("COAST/NASTY.CT3", f.text);
        const int keys = int(f.text.size()) + 2; // more than there are lines
        const DrawingRun reference = run_with_keys(-1, keys, [&] { return draw_line_by_line(chart_view, "COAST\\NASTY.CT3"); });
        ASSERT_LT(reference.unpolled_keys, keys) << f.what;
        expect_same_run(run_with_keys(-1, keys, [&] { return draw_coast_file("COAST\\", "NASTY.CT3"); }), reference,
                        f.what);
    }
}

TEST_F(CoastCacheTest, EscTypedAheadStopsAtItsLine) {
    const std::string text = random_coast_text(11, 4000);
    write("COAST/RANDOM.CT3", text);
    use_view(0.0f, 0.0f, 2000.0f); // where the random numbers lie: around 0 N 0 E
    const int lines = int(records_line_by_line("COAST\\RANDOM.CT3").size());
    for (int esc_at : {0, 1, 2, 37, 38, lines / 2, lines - 1, lines}) {
        const DrawingRun reference = run_with_keys(esc_at, 3, [&] { return draw_line_by_line(chart_view, "COAST\\RANDOM.CT3"); });
        EXPECT_EQ(reference.result, KEY_ESC);
        expect_same_run(run_with_keys(esc_at, 3, [&] { return draw_coast_file("COAST\\", "RANDOM.CT3"); }), reference,
                        "ESC at poll " + std::to_string(esc_at));
    }
    EXPECT_GT(lit_pixels(run_with_keys(-1, 0, [&] { return draw_coast_file("COAST\\", "RANDOM.CT3"); }).screen).size(),
              1000u);
}

// Every bundled coast file at its own region, then at a deep zoom on a point of
// its coast and at its region again: the first drawing parses, the others draw
// from the cache (the source tree's charts have been left alone for long).
TEST_F(CoastCacheTest, BundledChartsAreDrawnAsTheLineByLineReadingDrawsThem) {
    platform::set_chart_directory((std::filesystem::path(ORIKA_SOURCE_DIR) / "data").string());
    for (int region = 1; region <= REGION_COUNT; ++region) {
        const std::string name = REGION_TABLE[region - 1].coast_file, dos_path = "COAST\\" + name;
        const std::vector<CoastRecord> records = records_line_by_line(dos_path);
        ASSERT_GT(records.size(), 1000u) << name;
        const CoastRecord& middle = records[records.size() / 2];
        for (bool deep_zoom : {false, true, false}) {
            select_region(chart_view, region);
            if (deep_zoom) {
                chart_view.lat_center = middle.lat;
                chart_view.lon_center = middle.lon;
                chart_view.range /= 1000;
            }
            setup_chart_view_second_half(chart_view);
            const std::string what = name + (deep_zoom ? " at a deep zoom" : " at its region");
            const Pixels reference = drawn([&] { EXPECT_EQ(draw_line_by_line(chart_view, dos_path), 0); });
            EXPECT_GT(lit_pixels(reference).size(), 100u) << what;
            EXPECT_TRUE(drawn([&] { EXPECT_EQ(draw_coast_file("COAST\\", name.c_str()), 0); }) == reference) << what;
        }
    }
    EXPECT_TRUE(same_records(*coast_cache.records("COAST\\WJAPAN.CT3", MAX_CHART_FILE_BYTES), records_line_by_line("COAST\\WJAPAN.CT3")));
}

// A file that changed is drawn as it is now; line files gone from ADDIT leave the cache.
TEST_F(CoastCacheTest, ChangedFilesAreReadAgainAndRemovedOnesForgotten) {
    write("COAST/TEST.CT3", "35.20,139.45\n35.25,139.50\n");
    draw_coast_file("COAST\\", "TEST.CT3");
    write("COAST/TEST.CT3", "35.20,139.45\n35.25,139.40\n"); // as many bytes
    platform::framebuffer_clear();
    draw_coast_file("COAST\\", "TEST.CT3");
    EXPECT_TRUE(screen() == expected_polylines({{{35.20f, 139.45f}, {35.25f, 139.40f}}}));

    write("ADDIT/A.CT3", "35.20,139.45\n35.25,139.50\n");
    write("ADDIT/B.CT3", "35.10,139.40\n35.15,139.50\n35.10,139.55\n");
    chartfiles::DangerTable dangers;
    chartfiles::CoastCache cache, only_a;
    draw_additional_chart_files(chart_view, cache, dangers);
    const size_t with_both = cache.record_bytes();
    std::filesystem::remove(workspace_.data() / "ADDIT" / "B.CT3");
    draw_additional_chart_files(chart_view, cache, dangers);
    draw_additional_chart_files(chart_view, only_a, dangers);
    EXPECT_LT(cache.record_bytes(), with_both);
    EXPECT_EQ(cache.record_bytes(), only_a.record_bytes());
}

} // namespace
