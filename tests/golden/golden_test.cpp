// Golden screens: each *.script here is run headless on the bundled charts, and
// every screenshot it takes must equal, pixel for pixel, the PNG of the same
// name in expected/. tests/update_goldens.sh makes them anew; look at every
// changed picture before committing it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/png_file.h"
#include "scripted_run.h"

namespace {

namespace fs = std::filesystem;
using test_support::Workspace;

const fs::path GOLDEN_DIR = test_support::source_root() / "tests" / "golden";

std::vector<std::string> screenshots_of(const fs::path& script) {
    std::ifstream in(script);
    std::vector<std::string> names;
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("screenshot ", 0) == 0) names.push_back(line.substr(11));
    return names;
}

class GoldenScreen : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenScreen, MatchesTheExpectedPicture) {
    fs::path script = GOLDEN_DIR / (GetParam() + ".script");
    Workspace ws;
    std::ifstream in(script);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // The bundled charts, read where they are; a golden script writes nothing to them.
    auto r = test_support::run_orika_args(
        ws, {"--headless", "--script", script.string(), "--data", (test_support::source_root() / "data").string(),
             "--clock", "2026-06-01T09:00:00", "--gps", "sim"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const auto& name : screenshots_of(script)) {
        std::vector<uint32_t> got, want;
        int gw = 0, gh = 0, ww = 0, wh = 0;
        ASSERT_TRUE(platform::read_png_rgb((ws.dir() / name).string(), got, gw, gh)) << name;
        ASSERT_TRUE(platform::read_png_rgb((GOLDEN_DIR / "expected" / name).string(), want, ww, wh))
            << "no golden picture " << name << " (run tests/update_goldens.sh)";
        ASSERT_EQ(gw, ww);
        ASSERT_EQ(gh, wh);
        size_t differing = 0;
        for (size_t i = 0; i < got.size(); ++i) differing += got[i] != want[i];
        EXPECT_EQ(differing, 0u) << name << " differs from its golden picture in " << differing << " pixels";
    }
}

std::vector<std::string> golden_cases() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(GOLDEN_DIR))
        if (e.path().extension() == ".script") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Screens, GoldenScreen, ::testing::ValuesIn(golden_cases()),
                         [](const auto& info) { return info.param; });

} // namespace
