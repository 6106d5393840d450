#!/usr/bin/env bash
# The window's cost on a machine without a GPU: starts orika in a private Xvfb
# (Mesa's software GL, as on a board without its driver), reads resident memory
# and thread count at the main menu, then sweeps the pointer over the chart in
# the voyage planner 20 times a second and reports the CPU orika used.
#   bench/window_load.sh [path/to/orika] [seconds] [more orika options, e.g. --fullscreen]
set -euo pipefail
cd "$(dirname "$0")/.."
orika=${1:-build/dev/app/orika}
seconds=${2:-10}
shift $(($# < 2 ? $# : 2))
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "needs $tool (Debian: xvfb xdotool)" >&2; exit 2; }
done

work=$(mktemp -d)
cleanup() {
    if [[ -n ${orika_pid:-} ]]; then
        kill "$orika_pid" 2>/dev/null || true
        for _ in $(seq 20); do kill -0 "$orika_pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$orika_pid" 2>/dev/null || true
    fi
    [[ -n ${xvfb_pid:-} ]] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"

"$orika" --data data --gps sim "$@" >/dev/null 2>&1 &
orika_pid=$!
window=""
for _ in $(seq 100); do
    window=$(xdotool search --name '^orika' 2>/dev/null | head -n1) && [[ -n $window ]] && break
    sleep 0.1
done
[[ -n $window ]] || { echo "no orika window appeared" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"

# Without a window manager the keyboard follows the pointer.
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
xdotool key 2   # region 2, Tokyo Bay
sleep 3          # the chart is drawn and the main menu waits
rss_kb=$(awk '/^VmRSS:/ {print $2}' "/proc/$orika_pid/status")
threads=$(awk '/^Threads:/ {print $2}' "/proc/$orika_pid/status")
xdotool key 4   # the voyage planner
sleep 1

ticks() { awk '{print $14 + $15}' "/proc/$orika_pid/stat"; }
moves=$((seconds * 20))
sweep=()
for ((i = 0; i < moves; ++i)); do
    # Back and forth across the middle of the chart, 20 steps each way.
    step=$((i % 40 < 20 ? i % 20 : 20 - i % 20))
    sweep+=(mousemove $((X + WIDTH * (30 + step * 2) / 100)) $((Y + HEIGHT * (30 + step) / 100)) sleep 0.05)
done
before=$(ticks)
start_ns=$(date +%s%N)
xdotool "${sweep[@]}"
after=$(ticks)
elapsed_ns=$(($(date +%s%N) - start_ns))
hz=$(getconf CLK_TCK)
cpu=$(awk -v t=$((after - before)) -v hz="$hz" -v ns="$elapsed_ns" 'BEGIN {printf "%.1f", 100 * t / hz / (ns / 1e9)}')
echo "window ${WIDTH}x${HEIGHT} on a 1920x1080 Xvfb"
echo "main menu: resident memory $((rss_kb / 1024)) MB ($rss_kb kB), $threads threads"
echo "pointer sweep in the planner, 20 moves a second for ${seconds} s: ${cpu}% of one core"
