// What a user or an attacker may hand the program: files that grow while they
// are read (another program still writing them, or cat /dev/zero >> FILE), XML
// nested without end, names and values built to harm. Each is run through the
// real program with a time-out and a limit on its memory, and must be refused
// with its reason, in time and in little memory; a name is shown, never obeyed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/png_file.h"
#include "scripted_run.h"

namespace {

namespace fs = std::filesystem;
using test_support::read_dump_utf8;
using test_support::RunResult;
using test_support::run_orika;
using test_support::StartedOrika;
using test_support::Workspace;

constexpr long long MB = 1 << 20;
constexpr long long GROWN_BYTES = 200 * MB; // what the writer makes of a file
constexpr int TIME_OUT_MS = 60000;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool SANITIZED = true;
#elif defined(__has_feature)
constexpr bool SANITIZED = __has_feature(address_sanitizer);
#else
constexpr bool SANITIZED = false;
#endif
// The address sanitizer reserves terabytes of address space for itself: there
// only the peak resident memory is looked at.
constexpr long long ADDRESS_SPACE = SANITIZED ? 0 : 1024 * MB;

// Another process appending zeros to a file, as cat /dev/zero >> FILE does,
// until it holds GROWN_BYTES.
class GrowingFile {
public:
    explicit GrowingFile(const fs::path& path) : path_(path) {
        pid_ = ::fork();
        if (pid_ != 0) return;
        int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
        std::vector<char> zeros(MB, 0);
        struct stat st;
        while (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_size < GROWN_BYTES)
            if (::write(fd, zeros.data(), zeros.size()) <= 0) break;
        ::_exit(0);
    }
    ~GrowingFile() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    GrowingFile(const GrowingFile&) = delete;
    GrowingFile& operator=(const GrowingFile&) = delete;

    void wait_until_it_holds(long long bytes) const {
        std::error_code ec;
        while (fs::file_size(path_, ec) < size_t(bytes)) ::usleep(200);
    }

private:
    fs::path path_;
    pid_t pid_ = -1;
};

// Runs orika in the workspace within the time-out and the address space limit.
RunResult run_limited(const Workspace& ws, const std::vector<std::string>& args) {
    StartedOrika orika(ws, args, {}, ADDRESS_SPACE);
    RunResult r;
    EXPECT_TRUE(orika.wait_for_end(TIME_OUT_MS, r)) << "still running after " << TIME_OUT_MS << " ms";
    return r;
}

const std::string GPX_START = "<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n<rte>\n";
const std::string RECORDS = "12:00:00 3522.50,N 13950.00,E NONE NONE\r\n"
                            "12:00:10 3522.56,N 13950.00,E 000.0 00.4\r\n";

std::string nested_gpx(size_t levels) {
    std::string open, close;
    for (size_t i = 0; i < levels; ++i) open += "<e>", close += "</e>";
    return "<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">" + open + close + "</gpx>\n";
}

TEST(HostileInput, EachIsRefusedWithItsReasonInTimeAndInLittleMemory) {
    struct Case {
        const char* what;
        const char* file; // below the workspace
        std::string content;
        bool grows;       // the writer appends to it while orika runs
        long long limit;  // what orika may read of the file (0: nothing grows)
        std::vector<std::string> args;
        const char* script; // run.script, for a headless run
        int status;
        std::string says;
    } cases[] = {
        {"a route that grows", "data/ROUTE/x.gpx", GPX_START, true, 16 * MB,
         {"--headless", "--script", "run.script", "--data", "data", "--route", "x"}, "", 2,
         "--route: x.gpx: data/ROUTE/x.gpx: is larger than 16 MB, too large to be read"},
        {"a GPX file to import that grows", "trip.gpx", GPX_START, true, 64 * MB,
         {"--data", "data", "--import-gpx", "trip.gpx", "TRIP"}, nullptr, 1,
         "cannot read the GPX file trip.gpx: is larger than 64 MB, too large to be read"},
        {"a track log to export that grows", "data/GPSLG/1240303", RECORDS, true, 64 * MB,
         {"--export-gpx", "data/GPSLG/1240303", "out.gpx"}, nullptr, 1,
         "cannot read the track log data/GPSLG/1240303: is larger than 64 MB, too large to be read"},
        {"a chart file that grows", "data/COAST/TOKYOWAN.CT3", "35.2000,139.4000\r\n", true, 64 * MB,
         {"--headless", "--script", "run.script", "--data", "data"}, "key 2\nkey ENTER\n", 1,
         "cannot open the input file COAST\\TOKYOWAN.CT3 (data/COAST/TOKYOWAN.CT3: is larger than 64 MB, too "
         "large to be read)"},
        {"a million nested elements", "deep.gpx", nested_gpx(1000000), false, 0,
         {"--data", "data", "--import-gpx", "deep.gpx", "DEEP"}, nullptr, 1,
         "deep.gpx: line 1: elements nested deeper than 64 levels"},
        {"a log name that a shell takes for an option", "day.gpx", nested_gpx(1), false, 0,
         {"--data", "data", "--import-gpx", "day.gpx", "-rf"}, nullptr, 1,
         "'-rf' cannot name a track log in GPSLG: it begins with '-'"},
        {"an option value of 100,000 bytes", nullptr, "", false, 0,
         {"--scale", std::string(100000, '7')}, nullptr, 2,
         "--scale takes a whole number from 1 to 8, not '" + std::string(40, '7') + "...'\n"},
        {"escape sequences in an option", nullptr, "", false, 0,
         {"--cpa", "\x1B[2J\x1B[H\a"}, nullptr, 2, "--cpa takes a number from 0 to 100, not '\\x1B[2J\\x1B[H\\x07'\n"},
        {"escape sequences in a GPS source", nullptr, "", false, 0,
         {"--gps", "/dev/\x1B]0;owned\a"}, nullptr, 2,
         "the GPS source '/dev/\\x1B]0;owned\\x07' holds a control character\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Workspace ws;
        ws.write("data/LIGHT/TOKYOWAN.LT3", "0\r\n");
        if (c.script) ws.write("run.script", c.script);
        if (c.file) ws.write(c.file, c.content);
        std::unique_ptr<GrowingFile> writer;
        if (c.grows) {
            writer = std::make_unique<GrowingFile>(ws.dir() / c.file);
            // Most of the way: orika meets the limit as the file grows on, or at once.
            writer->wait_until_it_holds(c.limit * 9 / 10);
        }
        RunResult r = run_limited(ws, c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // Never the whole grown file: at most its limit, and that once more while it is parsed.
        EXPECT_LT(r.max_resident_kb, (2 * c.limit + 64 * MB) * (SANITIZED ? 3 : 1) / 1024);
    }
}

// Whether the process holds the file open.
bool holds_open(pid_t pid, const fs::path& file) {
    std::error_code ec;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec))
        if (fs::equivalent(fs::read_symlink(fd.path(), ec), file, ec)) return true;
    return false;
}

// Recall reads a log a record at a time: here the log grows between two records.
TEST(HostileInput, ALogThatGrowsWhileItIsReplayedStopsAtItsLimit) {
    Workspace ws;
    ws.write("data/COAST/TOKYOWAN.CT3", "35.2000,139.4000\r\n");
    ws.write("data/LIGHT/TOKYOWAN.LT3", "0\r\n");
    ws.write("data/GPSLG/1240303", RECORDS);
    // The real clock: the first record waits two seconds for its key.
    ws.write("run.script", "key 2\nkey 3\nkey ENTER\nwait 2\nkey SPACE\nkey SPACE\nkey ESC\nkey ESC\n");
    StartedOrika orika(ws, {"--headless", "--script", "run.script", "--data", "data", "--clock", "real"}, {},
                       ADDRESS_SPACE);
    const fs::path log = ws.data() / "GPSLG" / "1240303";
    for (int i = 0; i < 10000 && !holds_open(orika.pid(), log); ++i) ::usleep(1000);
    ASSERT_TRUE(holds_open(orika.pid(), log));
    GrowingFile writer(log);
    RunResult r;
    ASSERT_TRUE(orika.wait_for_end(TIME_OUT_MS, r));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("orika: the replay stopped: data/GPSLG/1240303: is larger than 64 MB, too large to be read\n"),
              std::string::npos)
        << r.err;
    EXPECT_LT(r.max_resident_kb, 64 * 1024 * (SANITIZED ? 3 : 1));
}

constexpr int CELL_WIDTH = 8, CELL_HEIGHT = 16;

std::vector<uint32_t> pixels_of(const fs::path& png) {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(platform::read_png_rgb(png.string(), px, w, h)) << png;
    return px;
}

// The recall list, a log's header, the route list and the route's message, with
// the logs and routes named as given.
std::string run_with_names(const Workspace& ws, const std::vector<std::string>& logs,
                           const std::vector<std::string>& routes) {
    ws.write("data/COAST/TOKYOWAN.CT3", "35.2000,139.4000\r\n35.2500,139.4500\r\n");
    ws.write("data/LIGHT/TOKYOWAN.LT3", "0\r\n");
    for (const std::string& name : logs) ws.write("data/GPSLG/" + name, "");
    for (const std::string& name : routes) ws.write("data/ROUTE/" + name + ".gpx", "not GPX");
    RunResult r = run_orika(ws, "key 2\nkey 3\nscreenshot logs.png\ndump logs.txt\nkey ENTER\nscreenshot log.png\n"
                                "key ESC\nkey ESC\nkey 4\nkey L\nscreenshot routes.png\ndump routes.txt\nkey ENTER\n"
                                "screenshot route.png\nkey ESC\n");
    EXPECT_EQ(r.status, 0) << r.err;
    return r.err;
}

// Text cells (1-based rows, columns first to last) are left out of a comparison.
struct Cells {
    int first_row, last_row, first_column, last_column;
};

void expect_same_but_in(const fs::path& a, const fs::path& b, const std::vector<Cells>& names) {
    std::vector<uint32_t> pa = pixels_of(a), pb = pixels_of(b);
    ASSERT_EQ(pa.size(), pb.size());
    ASSERT_EQ(pa.size(), 640u * 480u);
    int differing = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            bool in_name = false;
            for (const Cells& c : names)
                in_name = in_name || (y / CELL_HEIGHT + 1 >= c.first_row && y / CELL_HEIGHT + 1 <= c.last_row &&
                                      x / CELL_WIDTH + 1 >= c.first_column && x / CELL_WIDTH + 1 <= c.last_column);
            if (!in_name && pa[size_t(y) * 640 + size_t(x)] != pb[size_t(y) * 640 + size_t(x)]) ++differing;
        }
    EXPECT_EQ(differing, 0) << a.filename() << " and " << b.filename() << " differ outside the names";
}

// A name holding escape sequences, line ends and bells is shown with them as \xNN
// and moves nothing: the screens equal those of plain names but in the names.
TEST(HostileInput, NamesAreShownNeverObeyed) {
    Workspace hostile, plain;
    std::string err = run_with_names(hostile, {"a\x1B[2Jb", "\x1B[H\x1B[2J", "c\a\b\b\r\nd", "\x1B[0;1;35mX"},
                                     {"\x1B[2Jr", "s\x1B[1;1H"});
    run_with_names(plain, {"A1", "A2", "A3", "A4"}, {"R1", "R2"});
    // The list's name cells (two to a row from row 3), the log's header on row 2,
    // the route's name on row 27.
    const Cells log_cells{3, 4, 1, 20}, header{2, 2, 1, 40}, route_cells{3, 3, 1, 20}, route_name{27, 27, 1, 20};
    for (const char* shot : {"logs.png", "log.png"})
        expect_same_but_in(hostile.dir() / shot, plain.dir() / shot, {log_cells, header});
    for (const char* shot : {"routes.png", "route.png"})
        expect_same_but_in(hostile.dir() / shot, plain.dir() / shot, {route_cells, route_name});

    std::vector<std::string> logs = read_dump_utf8(hostile.dir() / "logs.txt");
    EXPECT_EQ(logs[2].substr(0, 20), "[\\x1B[0;1] \\x1B[H\\x ");
    EXPECT_EQ(logs[3].substr(0, 20), " a\\x1B[2J  c\\x07\\x0 ");
    std::vector<std::string> routes = read_dump_utf8(hostile.dir() / "routes.txt");
    EXPECT_EQ(routes[2].substr(0, 20), "[\\x1B[2Jr] s\\x1B[1; ");
    // The terminal gets the route's name as readable as the console does.
    EXPECT_NE(err.find("orika: the route file \\x1B[2Jr.gpx is not read: line 1: not well-formed XML"),
              std::string::npos)
        << err;
}

} // namespace
