#!/usr/bin/env bash
# Makes the golden pictures of tests/golden anew from the current program: the
# described screens (with --classic) in expected/, and in expected/additions/
# those that the additions change. Look at every picture that changed (git
# status, then open them) before committing them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/goldens"
expected="$root/tests/golden/expected"
cmake -S "$root" -B "$build" -DORIKA_TESTS=OFF -DORIKA_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target orika -j"$(nproc)"
mkdir -p "$expected/additions"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for script in "$root"/tests/golden/*.script; do
  # A script's "# options: ..." line adds options to its run, as in golden_test.cpp.
  read -r -a options <<<"$(sed -n 's/^# options: //p' "$script" | head -n1)"
  for mode in classic additions; do
    rm -rf "${work:?}"/*
    extra=()
    [ "$mode" = classic ] && extra=(--classic)
    (cd "$work" && "$build/app/orika" --headless --script "$script" --data "$root/data" \
        --clock 2026-06-01T09:00:00 "${options[@]}" "${extra[@]}")
    grep -E '^screenshot(-chart)? ' "$script" | cut -d' ' -f2- | while read -r name; do
      if [ "$mode" = classic ]; then
        cp "$work/$name" "$expected/$name"
        echo "tests/golden/expected/$name"
      elif cmp -s "$work/$name" "$expected/$name"; then
        rm -f "$expected/additions/$name"
      else
        cp "$work/$name" "$expected/additions/$name"
        echo "tests/golden/expected/additions/$name"
      fi
    done
  done
done
