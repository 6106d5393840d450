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

void BM_read_decimal(benchmark::State& state) {
    for (auto _ : state) {
        double sum = 0;
        for (const char* f : fields()) sum += read_decimal(f);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(fields().size()));
}
BENCHMARK(BM_read_decimal)->Unit(benchmark::kMillisecond);

// The C library on the same fields, for comparison.
void BM_strtod(benchmark::State& state) {
    for (auto _ : state) {
        double sum = 0;
        for (const char* f : fields()) sum += std::strtod(f, nullptr);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(fields().size()));
}
BENCHMARK(BM_strtod)->Unit(benchmark::kMillisecond);

void BM_read_leading_integer(benchmark::State& state) {
    for (auto _ : state) {
        long sum = 0;
        for (const char* f : fields()) sum += read_leading_integer(f);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(fields().size()));
}
BENCHMARK(BM_read_leading_integer)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
