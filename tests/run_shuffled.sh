#!/usr/bin/env bash
# Runs every test binary of a build once, whole, with its tests in a shuffled
# order, so that no test leans on what an earlier one left behind. One seed for
# all, printed first; GTEST_SEED=N repeats a run. Usage: tests/run_shuffled.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: tests/run_shuffled.sh BUILD_DIR}
seed=${GTEST_SEED:-$((RANDOM % 99999 + 1))}
echo "shuffled test runs: seed $seed (GTEST_SEED=$seed repeats them)"
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
run_one() {
  local binary=$1 seed=$2 logs=$3 name
  name=$(basename "$binary")
  # From the binary's own folder, where CTest runs its tests too.
  if (cd "$(dirname "$binary")" && "./$name" --gtest_shuffle --gtest_random_seed="$seed") >"$logs/$name.log" 2>&1; then
    echo "  $name: passed"
  else
    echo "  $name: FAILED"
    grep -E '^\[  FAILED  \]' "$logs/$name.log" | sort -u | sed 's/^/    /'
    return 1
  fi
}
export -f run_one
find "$build/tests" -type f -executable -name '*_tests' | sort |
  xargs -P "$(nproc)" -I{} bash -c 'run_one "$@"' _ {} "$seed" "$logs"
