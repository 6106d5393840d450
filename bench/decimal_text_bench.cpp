// Number reading as the chart drawing does it: one field after another from
// coast-file lines such as "40.042720,128.162000".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "navmath/decimal_text.h"

namespace {

// The fields one after another in one block, as lines read from a file lie in memory.
struct Fields {
    std::string text;
    std::vector<const char*> starts;
};

Fields coast_fields(size_t count) {
    std::mt19937 rng(1);
    std::uniform_real_distribution<double> latitude(24.0, 46.0);
    std::uniform_real_distribution<double> longitude(122.0, 146.0);
    Fields f;
    std::vector<size_t> offsets;
    char field[32];
    for (size_t i = 0; i < count; ++i) {
        int n = std::snprintf(field, sizeof field, "%.6f", i % 2 ? longitude(rng) : latitude(rng));
        offsets.push_back(f.text.size());
        f.text.append(field, size_t(n) + 1);
    }
    for (size_t offset : offsets) f.starts.push_back(f.text.data() + offset);
    return f;
}

const std::vector<const char*>& fields() {
    static const Fields f = coast_fields(400000);
    return f.starts;
}

template <class Read>
void BM_read_fields(benchmark::State& state, Read read) {
    for (auto _ : state) {
        double sum = 0;
        for (const char* f : fields()) sum += double(read(f));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(fields().size()));
}

BENCHMARK_CAPTURE(BM_read_fields, read_decimal, read_decimal)->Unit(benchmark::kMillisecond);
// The C library on the same fields, for comparison.
BENCHMARK_CAPTURE(BM_read_fields, strtod, [](const char* f) { return std::strtod(f, nullptr); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_read_fields, read_leading_integer, read_leading_integer)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
