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
source bench/xvfb_session.sh

"$orika" --data data --gps sim "$@" >/dev/null 2>&1 &
orika_pid=$!
find_orika_window
xdotool key 2   # region 2, Tokyo Bay
sleep 3          # the chart is drawn and the main menu waits
rss_kb=$(awk '/^VmRSS:/ {print $2}' "/proc/$orika_pid/status")
threads=$(awk '/^Threads:/ {print $2}' "/proc/$orika_pid/status")
xdotool key 4   # the voyage planner
sleep 1

moves=$((seconds * 20))
sweep=()
for ((i = 0; i < moves; ++i)); do
    # Back and forth across the middle of the chart, 20 steps each way.
    step=$((i % 40 < 20 ? i % 20 : 20 - i % 20))
    sweep+=(mousemove $((X + WIDTH * (30 + step * 2) / 100)) $((Y + HEIGHT * (30 + step) / 100)) sleep 0.05)
done
cpu=$(orika_cpu_during 1 xdotool "${sweep[@]}")
echo "window ${WIDTH}x${HEIGHT} on a 1920x1080 Xvfb"
echo "main menu: resident memory $((rss_kb / 1024)) MB ($rss_kb kB), $threads threads"
echo "pointer sweep in the planner, 20 moves a second for ${seconds} s: ${cpu}% of one core"
