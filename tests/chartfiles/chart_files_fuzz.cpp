// libFuzzer target: the coast, light and danger circle readers on arbitrary
// bytes, at a regional and at a very deep zoom. Built by the fuzz build
// (fuzz/run.sh, Clang), which also runs it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "chartview/chart_view.h"
#include "chartfiles/additional_files.h"
#include "chartfiles/coast_file.h"
#include "chartfiles/light_file.h"
#include "platform/data_files.h"
#include "platform/keyboard.h"
#include "tests/support/chart_views.h"

namespace {

namespace fs = std::filesystem;

const fs::path& data_folder() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("orika-chart-fuzz-" + std::to_string(::getpid()));
        for (const char* sub : {"COAST", "LIGHT", "ADDIT"}) fs::create_directories(d / sub);
        return d;
    }();
    return dir;
}

void write(const fs::path& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

// Centre in DDD.MM and range in minutes: Yokohama, and a chart of half a millimetre near 0 N 0 E.
chartview::ChartView view_of(bool deep) {
    return deep ? test_support::view_around(0.30f, 0.30f, 0.00006f) : test_support::view_around(139.45f, 35.2f, 8.0f);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    platform::set_data_directory(data_folder().string());
    platform::key_clear();
    const chartview::ChartView view = view_of(data[0] & 1);
    ++data;
    --size;
    write(data_folder() / "COAST" / "F.CT3", data, size);
    write(data_folder() / "LIGHT" / "F.LT3", data, size);
    write(data_folder() / "ADDIT" / "F.DGP", data, size);
    chartfiles::CoastCache cache;
    draw_coast_file(view, cache, "COAST\\", "F.CT3");
    draw_light_file(view, "F.LT3");
    chartfiles::DangerTable dangers;
    load_danger_circle(view, 0, "F.DGP", dangers);
    return 0;
}
