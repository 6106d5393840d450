#!/usr/bin/env bash
# Builds everything, fuzzes the readers of outside input briefly, runs every test
# twice: built with g++, and built with Clang under AddressSanitizer and
# UndefinedBehaviorSanitizer (any undefined behaviour fails the test).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORIKA_TESTS=ON -DORIKA_BENCHMARKS=ON >/dev/null
cmake --build build/test -j"$(nproc)"
# The sanitizer build leaves out the benchmarks: they measure the ordinary build.
CC=clang CXX=clang++ cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORIKA_TESTS=ON \
  -DORIKA_BENCHMARKS=OFF -DORIKA_SANITIZERS=address,undefined >/dev/null
cmake --build build/sanitize -j"$(nproc)"
# A short fuzz run of the readers of outside input (about a minute), then every
# test, then every test binary once more in a shuffled order, then every test of
# the sanitizer build.
fuzz/run.sh
ctest --test-dir build/test --output-on-failure -j"$(nproc)" --timeout 300
tests/run_shuffled.sh build/test
ctest --test-dir build/sanitize --output-on-failure -j"$(nproc)" --timeout 300
