#!/usr/bin/env bash
# Makes the golden pictures of tests/golden anew from the current program. Look at
# every picture that changed (git status, then open them) before committing them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/goldens"
cmake -S "$root" -B "$build" -DORIKA_TESTS=OFF -DORIKA_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target orika -j"$(nproc)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for script in "$root"/tests/golden/*.script; do
  # A script's "# options: ..." line adds options to its run, as in golden_test.cpp.
  read -r -a options <<<"$(sed -n 's/^# options: //p' "$script" | head -n1)"
  (cd "$work" && "$build/app/orika" --headless --script "$script" --data "$root/data" \
      --clock 2026-06-01T09:00:00 "${options[@]}")
  grep -E '^screenshot(-chart)? ' "$script" | cut -d' ' -f2- | while read -r name; do
    cp "$work/$name" "$root/tests/golden/expected/$name"
    echo "tests/golden/expected/$name"
  done
done
