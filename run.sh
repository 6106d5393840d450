#!/usr/bin/env bash
# Builds orika and starts it in a window with the simulated receiver, on your own
# data folder (scripts/user-data-folder.sh: ~/.local/share/orika, made on the
# first run) and the bundled charts, which are only read. Nothing is written to
# the source tree but the build. Further arguments go to orika (e.g. --gps
# /dev/ttyUSB0 to use a real receiver, or --data DIR for another data folder).
set -euo pipefail
source_dir="$(cd "$(dirname "$0")" && pwd)"
"$source_dir/scripts/install-deps.sh" build
cmake -S "$source_dir" -B "$source_dir/build/release" -DCMAKE_BUILD_TYPE=Release -DORIKA_TESTS=OFF -DORIKA_BENCHMARKS=OFF >/dev/null
cmake --build "$source_dir/build/release" --target orika -j"$(nproc)"
# A --data of your own is used as it is; your default folder is then not needed.
for arg in "$@"; do
  case "$arg" in
    --data) exec "$source_dir/build/release/app/orika" --charts "$source_dir/data" --gps sim "$@" ;;
  esac
done
data_dir="$("$source_dir/scripts/user-data-folder.sh")"
exec "$source_dir/build/release/app/orika" --data "$data_dir" --charts "$source_dir/data" --gps sim "$@"
