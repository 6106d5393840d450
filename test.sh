#!/usr/bin/env bash
# Builds everything, fuzzes the readers of outside input briefly, runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORIKA_TESTS=ON -DORIKA_BENCHMARKS=ON >/dev/null
cmake --build build/test -j"$(nproc)"
# A short fuzz run of the readers of outside input (about a minute), then every
# test, then every test binary once more in a shuffled order.
fuzz/run.sh
ctest --test-dir build/test --output-on-failure -j"$(nproc)" --timeout 300
tests/run_shuffled.sh build/test
