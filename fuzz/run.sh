#!/usr/bin/env bash
# Fuzzes every libFuzzer target (tests/*/NAME_fuzz.cpp), built once with Clang in
# build/fuzz with every library it links instrumented (coverage, AddressSanitizer,
# UndefinedBehaviorSanitizer), as many targets at a time as there are cores.
#
#   fuzz/run.sh          runs each target for FUZZ_SECONDS (default 10) from a copy
#                        of its corpus, fuzz/NAME/corpus; the repository is left as is
#   fuzz/run.sh --merge  the same, then adds to fuzz/NAME/corpus the inputs of the
#                        run that reach code it does not (libFuzzer -merge=1, so
#                        minimised); a long run: FUZZ_SECONDS=1800 fuzz/run.sh --merge
#   fuzz/run.sh --seed   no fuzzing: adds to each corpus in the same way the inputs
#                        fuzz/seed_inputs.py cuts from the real captures and charts
#
# FUZZ_TARGETS="nmea log_reader" takes only those targets. Prints one line per
# target and exits non-zero when any of them finds a crash, a leak, undefined
# behaviour or a hang; the input that caused it is kept in build/fuzz/findings/NAME/,
# each run's log in build/fuzz/logs/NAME.log.
# Needs the Debian packages clang, libclang-rt-14-dev and python3.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/fuzz
seconds=${FUZZ_SECONDS:-10}
mode=${1:-run}
case "$mode" in
  run | --merge | --seed) ;;
  *) echo "usage: $0 [--merge | --seed]" >&2; exit 2 ;;
esac

# The longest input each target is given: enough for a few lines of its format,
# short enough that every input takes well under a millisecond (a few for
# receive_path, whose 4 KB are eight seconds of the line played three times).
max_len() {
  case "$1" in
    chart_files) echo 2048 ;;
    decimal_text) echo 128 ;;
    nmea) echo 512 ;;
    *) echo 4096 ;;
  esac
}

names=() binaries=()
for source in tests/*/*_fuzz.cpp; do
  name=$(basename "$source" _fuzz.cpp)
  if [ -n "${FUZZ_TARGETS:-}" ] && [[ " $FUZZ_TARGETS " != *" $name "* ]]; then continue; fi
  names+=("$name")
  binaries+=("$build/$(dirname "$source")/${name}_fuzz")
done
[ ${#names[@]} -gt 0 ] || { echo "fuzz: no target named in FUZZ_TARGETS=$FUZZ_TARGETS" >&2; exit 2; }

started=$(date +%s)
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORIKA_TESTS=ON -DORIKA_BENCHMARKS=OFF \
  -DORIKA_FUZZ=ON -DORIKA_SANITIZERS=address,undefined >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${names[@]/%/_fuzz}" >/dev/null
echo "fuzz: built ${#names[@]} targets in $(($(date +%s) - started)) s"

# The corpora and the targets' own temporary files (some write each input to
# a file) in one folder, in memory where there is room for it, removed at the end.
base=${TMPDIR:-/tmp}
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then base=/dev/shm; fi
work=$(mktemp -d "$base/orika-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
export TMPDIR="$work/tmp"
mkdir "$TMPDIR"
findings="$build/findings"
logs="$build/logs"
mkdir -p "$logs"
# Undefined behaviour stops a run as an address error does, instead of a line in the log.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# Adds to fuzz/NAME/corpus those inputs in DIR that reach code it does not.
merge_into_corpus() {
  local name=$1 binary=$2 dir=$3
  local before after
  mkdir -p "fuzz/$name/corpus"
  before=$(ls "fuzz/$name/corpus" | wc -l)
  "$binary" -merge=1 -max_len="$(max_len "$name")" -timeout=5 "fuzz/$name/corpus" "$dir" >"$logs/$name.merge.log" 2>&1 ||
    { echo "fuzz: $name merge FAILED:"; tail -5 "$logs/$name.merge.log" | sed 's/^/    /'; return 1; }
  after=$(ls "fuzz/$name/corpus" | wc -l)
  echo "fuzz: $name corpus $before -> $after inputs"
}

if [ "$mode" = --seed ]; then
  failed=0
  for i in "${!names[@]}"; do
    python3 fuzz/seed_inputs.py "${names[$i]}" "$work/${names[$i]}.seeds"
    merge_into_corpus "${names[$i]}" "${binaries[$i]}" "$work/${names[$i]}.seeds" || failed=1
  done
  exit "$failed"
fi
echo "fuzz: ${seconds} s each"

# One target's run; its log goes to $logs/NAME.log, its exit status to $work/NAME.status.
run_target() {
  local name=$1 binary=$2
  local corpus="$work/$name"
  rm -rf "${findings:?}/$name"
  mkdir -p "$corpus" "$findings/$name"
  if [ -d "fuzz/$name/corpus" ]; then cp "fuzz/$name/corpus/"* "$corpus"/; fi
  local status=0
  "$binary" -max_total_time="$seconds" -max_len="$(max_len "$name")" -timeout=5 -print_final_stats=1 \
    -artifact_prefix="$findings/$name/" "$corpus" >"$logs/$name.log" 2>&1 || status=$?
  echo "$status" >"$work/$name.status"
}

# At most one target per core.
for i in "${!names[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
  run_target "${names[$i]}" "${binaries[$i]}" &
done
wait

final_stat() { sed -n "s/^stat::$2: *//p" "$logs/$1.log" | tail -1; }
failed=0
for i in "${!names[@]}"; do
  name=${names[$i]}
  log="$logs/$name.log"
  status=$(cat "$work/$name.status" 2>/dev/null || echo 1)
  coverage=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1 || true)
  corpus=$(grep -o 'corp: [0-9]*' "$log" | tail -1 || true)
  if [ "$status" -eq 0 ]; then
    echo "fuzz: $name ok: $(final_stat "$name" number_of_executed_units) runs," \
      "$(final_stat "$name" average_exec_per_sec)/s, $coverage," \
      "corpus ${corpus#corp: } inputs ($(final_stat "$name" new_units_added) new)"
    if [ "$mode" = --merge ]; then merge_into_corpus "$name" "${binaries[$i]}" "$work/$name" || failed=1; fi
  else
    failed=1
    echo "fuzz: $name FAILED (exit $status); log $log, input kept in $findings/$name/:" $(ls "$findings/$name")
    # What went wrong and where: the first error, its first frames, the summary.
    grep -m1 -E 'ERROR|runtime error' "$log" | sed 's/^/    /' || tail -5 "$log" | sed 's/^/    /'
    grep -m8 -E '^ +#[0-9]+ ' "$log" | sed 's/^/    /' || true
    grep -m1 -E '^SUMMARY' "$log" | sed 's/^/    /' || true
  fi
done
echo "fuzz: done in $(($(date +%s) - started)) s"
exit "$failed"
