// AIS decoding: lines a second in memory (the decoder alone, and orika --decode's
// whole work with its JSON), and orika --decode side by side with gpsd's
// gpsdecode -j as whole processes on the same capture, written to /dev/null.
//
// The capture is gpsd's four AIS logs (GPS sentences among the AIS ones) written
// CAPTURE_COPIES times into one temporary file. A capture of AIS lines alone, at
// three lengths, shows that the time grows as the length.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ais/ais_decoder.h"
#include "app/decode_capture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path LOGS = ORIKA_AIS_LOGS;
constexpr int CAPTURE_COPIES = 40;

const std::string& capture() {
    static const std::string text = [] {
        std::string one;
        for (const char* name : {"ais-nmea.log", "ais-18-27.log", "ais_unpack_sixbit.log", "ais-nmea-type6-fid55.log"}) {
            std::ifstream in(LOGS / name, std::ios::binary);
            if (!in) throw std::runtime_error("cannot read " + (LOGS / name).string());
            std::ostringstream all;
            all << in.rdbuf();
            one += all.str();
        }
        std::string many;
        for (int i = 0; i < CAPTURE_COPIES; ++i) many += one;
        return many;
    }();
    return text;
}

size_t line_count() {
    static const size_t lines = size_t(std::count(capture().begin(), capture().end(), '\n'));
    return lines;
}

const fs::path& capture_file() {
    static const fs::path path = [] {
        fs::path p = fs::temp_directory_path() / ("orika-ais-bench-" + std::to_string(::getpid()) + ".log");
        std::ofstream(p, std::ios::binary) << capture();
        return p;
    }();
    return path;
}

void BM_decode_ais_lines(benchmark::State& state) {
    size_t messages = 0;
    for (auto _ : state) {
        AisDecoder decoder;
        AisMessage m;
        std::string_view rest = capture();
        while (!rest.empty()) {
            size_t end = rest.find('\n');
            messages += decode_ais_line(decoder, rest.substr(0, end), 0, m);
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        }
    }
    state.counters["lines_per_s"] = benchmark::Counter(double(line_count() * state.iterations()), benchmark::Counter::kIsRate);
    state.counters["messages"] = double(messages / state.iterations());
}
BENCHMARK(BM_decode_ais_lines)->Unit(benchmark::kMillisecond);

void BM_decode_capture_to_json(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(decode_capture(capture()));
    state.counters["lines_per_s"] = benchmark::Counter(double(line_count() * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_decode_capture_to_json)->Unit(benchmark::kMillisecond);

// The !AIVDM lines of the logs, repeated to the given number of lines.
std::string ais_only_capture(size_t lines) {
    std::vector<std::string_view> ais;
    std::string_view rest = capture();
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end == std::string_view::npos ? rest.size() : end + 1);
        if (line.starts_with("!AIVDM")) ais.push_back(line);
        rest.remove_prefix(line.size());
    }
    std::string text;
    for (size_t i = 0; i < lines; ++i) text += ais[i % ais.size()];
    return text;
}

void BM_decode_ais_only_capture(benchmark::State& state) {
    const std::string text = ais_only_capture(size_t(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(decode_capture(text));
    state.counters["lines_per_s"] = benchmark::Counter(double(state.range(0) * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_decode_ais_only_capture)->Arg(16384)->Arg(65536)->Arg(262144)->Unit(benchmark::kMillisecond);

// One run of a program with the capture as its argument or its standard input,
// its output thrown away; false when it could not be run or failed.
bool run_process(const std::vector<std::string>& args, bool capture_on_stdin) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (capture_on_stdin) posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, capture_file().c_str(), O_RDONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_process_orika_decode(benchmark::State& state) {
    for (auto _ : state)
        if (!run_process({ORIKA_BINARY, "--decode", capture_file().string()}, false))
            return state.SkipWithError("orika --decode failed");
    state.counters["lines_per_s"] = benchmark::Counter(double(line_count() * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_process_orika_decode)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_process_gpsdecode_json(benchmark::State& state) {
    for (auto _ : state)
        if (!run_process({"gpsdecode", "-j"}, true)) return state.SkipWithError("gpsdecode -j failed (package gpsd-clients)");
    state.counters["lines_per_s"] = benchmark::Counter(double(line_count() * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_process_gpsdecode_json)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove(capture_file(), ignored);
}
