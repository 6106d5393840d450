#!/usr/bin/env bash
# A short fuzz run of every libFuzzer target (tests/*/NAME_fuzz.cpp): builds them
# once with Clang in build/fuzz, then runs each for FUZZ_SECONDS (default 10) from
# a copy of its seeds in fuzz/NAME/seeds, as many at a time as there are cores.
# Prints one line per target and exits non-zero when any of them finds a crash, a
# leak, undefined behaviour or a hang; the input that caused it and the log are
# kept in build/fuzz/findings/NAME/.
# Needs the Debian packages clang and libclang-rt-14-dev.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/fuzz
seconds=${FUZZ_SECONDS:-10}

# The longest input each target is given: enough for a few lines of its format,
# short enough that every input takes well under a millisecond.
max_len() {
  case "$1" in
    chart_files) echo 2048 ;;
    decimal_text) echo 128 ;;
    nmea) echo 512 ;;
    *) echo 4096 ;;
  esac
}

sources=(tests/*/*_fuzz.cpp)
names=()
for source in "${sources[@]}"; do
  name=$(basename "$source" .cpp)
  names+=("${name%_fuzz}")
done

started=$(date +%s)
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORIKA_TESTS=ON -DORIKA_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${names[@]/%/_fuzz}" >/dev/null
echo "fuzz: built ${#names[@]} targets in $(($(date +%s) - started)) s; ${seconds} s each"

# The corpora, logs and the targets' own temporary files (some write each input to
# a file) in one folder, in memory where there is room for it, removed at the end.
base=${TMPDIR:-/tmp}
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then base=/dev/shm; fi
work=$(mktemp -d "$base/orika-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
export TMPDIR="$work/tmp"
mkdir "$TMPDIR"
findings="$build/findings"
# Undefined behaviour stops a run as an address error does, instead of a line in the log.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# One target's run; its log and exit status go to $work/NAME.log and NAME.status.
run_target() {
  local name=$1 binary=$2
  local corpus="$work/$name"
  rm -rf "${findings:?}/$name"
  mkdir -p "$corpus" "$findings/$name"
  if [ -d "fuzz/$name/seeds" ]; then cp "fuzz/$name/seeds/"* "$corpus"/; fi
  local status=0
  "$binary" -max_total_time="$seconds" -max_len="$(max_len "$name")" -timeout=5 -print_final_stats=1 \
    -artifact_prefix="$findings/$name/" "$corpus" >"$work/$name.log" 2>&1 || status=$?
  echo "$status" >"$work/$name.status"
}

# At most one target per core.
for i in "${!names[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
  run_target "${names[$i]}" "$build/$(dirname "${sources[$i]}")/${names[$i]}_fuzz" &
done
wait

final_stat() { sed -n "s/^stat::$2: *//p" "$work/$1.log" | tail -1; }
failed=0
for name in "${names[@]}"; do
  log="$work/$name.log"
  status=$(cat "$work/$name.status" 2>/dev/null || echo 1)
  coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1 || true)
  corpus=$(grep -o 'corp: [0-9]*' "$log" | tail -1 || true)
  if [ "$status" -eq 0 ]; then
    echo "fuzz: $name ok: $(final_stat "$name" number_of_executed_units) runs," \
      "$(final_stat "$name" average_exec_per_sec)/s, ${coverage#cov: } edges," \
      "corpus ${corpus#corp: } inputs ($(final_stat "$name" new_units_added) new)"
  else
    failed=1
    cp "$log" "$findings/$name/fuzz.log"
    echo "fuzz: $name FAILED (exit $status); input and log kept in $findings/$name/:" $(ls "$findings/$name")
    # What went wrong and where: the first error, its first frames, the summary.
    grep -m1 -E 'ERROR|runtime error' "$log" | sed 's/^/    /' || tail -5 "$log" | sed 's/^/    /'
    grep -m8 -E '^ +#[0-9]+ ' "$log" | sed 's/^/    /' || true
    grep -m1 -E '^SUMMARY' "$log" | sed 's/^/    /' || true
  fi
done
echo "fuzz: done in $(($(date +%s) - started)) s"
exit "$failed"
