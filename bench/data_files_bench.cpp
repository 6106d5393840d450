// Opening a chart file through the file layer, as every chart drawing does for
// its coast, light and ADDIT files: the name followed part by part below the
// data folder, as the folder spells it and in another case (the folder then is
// read to find the entry), and the same file found in the chart folder after
// the data folder lacks it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "chartfiles/chart_file_size.h"
#include "platform/data_files.h"

namespace {

const std::string BUNDLED_DATA = (std::filesystem::path(__FILE__).parent_path().parent_path() / "data").string();

void open_chart_file(benchmark::State& state, const char* dos_path) {
    for (auto _ : state) {
        auto file = platform::open_input_file(dos_path, MAX_CHART_FILE_BYTES);
        if (!file) state.SkipWithError("cannot open the bundled chart");
        benchmark::DoNotOptimize(file.get());
    }
}

void open_as_spelt(benchmark::State& state) {
    platform::set_data_directory(BUNDLED_DATA);
    open_chart_file(state, "LIGHT\\KANTOH.LT3");
}

void open_in_another_case(benchmark::State& state) {
    platform::set_data_directory(BUNDLED_DATA);
    open_chart_file(state, "light\\kantoh.lt3");
}

void open_from_the_chart_folder(benchmark::State& state) {
    platform::set_data_directory(std::filesystem::temp_directory_path().string());
    platform::set_chart_directory(BUNDLED_DATA);
    open_chart_file(state, "LIGHT\\KANTOH.LT3");
    platform::set_chart_directory("");
}

} // namespace

BENCHMARK(open_as_spelt)->Unit(benchmark::kMicrosecond);
BENCHMARK(open_in_another_case)->Unit(benchmark::kMicrosecond);
BENCHMARK(open_from_the_chart_folder)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
