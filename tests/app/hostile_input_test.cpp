// What a user or an attacker may hand the program: names built to harm.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/png_file.h"
#include "scripted_run.h"

namespace {

namespace fs = std::filesystem;
using test_support::read_dump_utf8;
using test_support::RunResult;
using test_support::run_orika;
using test_support::Workspace;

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
