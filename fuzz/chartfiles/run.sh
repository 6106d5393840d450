#!/usr/bin/env bash
# A short fuzz run (about 20 seconds) of the coast, light and danger circle
# readers: builds the libFuzzer target with Clang in build/fuzz-chartfiles and
# runs it from the seeds here. Needs the Debian packages clang and libclang-rt-14-dev.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build/fuzz-chartfiles
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORIKA_TESTS=ON -DORIKA_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target chart_files_fuzz -j"$(nproc)" >/dev/null
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp fuzz/chartfiles/seeds/* "$corpus"/
"$build/tests/chartfiles/chart_files_fuzz" -max_total_time="${FUZZ_SECONDS:-20}" -max_len=2048 -print_final_stats=1 "$corpus"
