// Golden screens: each *.script here is run headless on the bundled charts, and
// every screenshot it takes must equal, pixel for pixel, the PNG of the same
// name in expected/. tests/update_goldens.sh makes them anew; look at every
// changed picture before committing it. A script's "# options: ..." line adds
// options to its run; without one no simulated receiver runs, so the described
// screens are seen without the simulation mark.
//
// The described screens are the pictures of --classic. Without it the
// additions show over them (the chart aids on every chart): such a picture is
// kept in expected/additions/, and where a screen shows no addition there is
// none, and it must equal the described picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>
#include <sstream>
#include <tuple>

#include "platform/png_file.h"
#include "scripted_run.h"

namespace {

namespace fs = std::filesystem;
using test_support::Workspace;

const fs::path GOLDEN_DIR = test_support::source_root() / "tests" / "golden";

struct GoldenScript {
    std::vector<std::string> screenshots;
    std::vector<std::string> options;
};

GoldenScript read_golden_script(const fs::path& script) {
    std::ifstream in(script);
    GoldenScript g;
    std::string line;
    while (std::getline(in, line)) {
        for (const char* step : {"screenshot ", "screenshot-chart "})
            if (line.rfind(step, 0) == 0) g.screenshots.push_back(line.substr(std::strlen(step)));
        if (line.rfind("# options: ", 0) == 0) {
            std::istringstream words(line.substr(11));
            for (std::string w; words >> w;) g.options.push_back(w);
        }
    }
    return g;
}

// Each script with --classic, and as it is.
class GoldenScreen : public ::testing::TestWithParam<std::tuple<std::string, bool>> {};

TEST_P(GoldenScreen, MatchesTheExpectedPicture) {
    auto [name, classic] = GetParam();
    fs::path script = GOLDEN_DIR / (name + ".script");
    Workspace ws;
    std::ifstream in(script);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    GoldenScript golden = read_golden_script(script);
    // The bundled charts, read where they are; a golden script writes nothing to them.
    std::vector<std::string> args = {"--headless", "--script", script.string(), "--data",
                                     (test_support::source_root() / "data").string(), "--clock",
                                     "2026-06-01T09:00:00"};
    args.insert(args.end(), golden.options.begin(), golden.options.end());
    if (classic) args.push_back("--classic");
    auto r = test_support::run_orika_args(ws, args);
    ASSERT_EQ(r.status, 0) << r.err;
    for (const auto& shot : golden.screenshots) {
        std::vector<uint32_t> got, want;
        int gw = 0, gh = 0, ww = 0, wh = 0;
        ASSERT_TRUE(platform::read_png_rgb((ws.dir() / shot).string(), got, gw, gh)) << shot;
        fs::path expected = GOLDEN_DIR / "expected" / shot;
        if (!classic && fs::exists(GOLDEN_DIR / "expected" / "additions" / shot))
            expected = GOLDEN_DIR / "expected" / "additions" / shot;
        ASSERT_TRUE(platform::read_png_rgb(expected.string(), want, ww, wh))
            << "no golden picture " << shot << " (run tests/update_goldens.sh)";
        ASSERT_EQ(gw, ww);
        ASSERT_EQ(gh, wh);
        size_t differing = 0;
        for (size_t i = 0; i < got.size(); ++i) differing += got[i] != want[i];
        EXPECT_EQ(differing, 0u) << shot << " differs from " << expected << " in " << differing << " pixels";
    }
}

std::vector<std::string> golden_cases() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(GOLDEN_DIR))
        if (e.path().extension() == ".script") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Screens, GoldenScreen, ::testing::Combine(::testing::ValuesIn(golden_cases()), ::testing::Bool()),
                         [](const auto& info) {
                             return std::get<0>(info.param) + (std::get<1>(info.param) ? "_classic" : "");
                         });

} // namespace
