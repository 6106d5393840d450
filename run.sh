#!/usr/bin/env bash
# Builds orika and starts it in a window with the bundled charts and the simulated
# receiver. Further arguments go to orika (e.g. --gps /dev/ttyUSB0 to use a real one).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh build
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DORIKA_TESTS=OFF -DORIKA_BENCHMARKS=OFF >/dev/null
cmake --build build/release --target orika -j"$(nproc)"
exec build/release/app/orika --data data --gps sim "$@"
