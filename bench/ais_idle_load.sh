#!/usr/bin/env bash
# The recording screen's CPU while AIS arrives: orika in a private Xvfb records
# from udp:// on loopback, where bench/ais_feeder.py sends an RMC sentence a
# second and RATE AIS position reports a second (200 vessels); after the targets
# are in, the CPU orika uses (/proc/PID/stat) is read over SECONDS.
#   bench/ais_idle_load.sh [path/to/orika] [seconds] [rate]
set -euo pipefail
cd "$(dirname "$0")/.."
orika=${1:-build/dev/app/orika}
seconds=${2:-10}
rate=${3:-50}
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "needs $tool (Debian: xvfb xdotool)" >&2; exit 2; }
done

work=$(mktemp -d)
cleanup() {
    [[ -n ${feeder_pid:-} ]] && kill "$feeder_pid" 2>/dev/null || true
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

port=$((20000 + RANDOM % 20000))
mkdir -p "$work/data/GPSLG" "$work/data/ADDIT"
"$orika" --data "$work/data" --charts data --gps "udp://127.0.0.1:$port" >/dev/null 2>&1 &
orika_pid=$!
window=""
for _ in $(seq 100); do
    window=$(xdotool search --name '^orika' 2>/dev/null | head -n1) && [[ -n $window ]] && break
    sleep 0.1
done
[[ -n $window ]] || { echo "no orika window appeared" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
xdotool key 2     # region 2, Tokyo Bay
sleep 3
xdotool key 2     # record the track
sleep 0.5
xdotool key Return
sleep 0.5
xdotool key Return
python3 bench/ais_feeder.py "$port" "$rate" &
feeder_pid=$!
sleep 6           # every vessel heard
xdotool key t     # the target list shown

ticks() { awk '{print $14 + $15}' "/proc/$orika_pid/stat"; }
before=$(ticks)
start_ns=$(date +%s%N)
sleep "$seconds"
after=$(ticks)
elapsed_ns=$(($(date +%s%N) - start_ns))
hz=$(getconf CLK_TCK)
cpu=$(awk -v t=$((after - before)) -v hz="$hz" -v ns="$elapsed_ns" 'BEGIN {printf "%.2f", 100 * t / hz / (ns / 1e9)}')
echo "recording with $rate AIS messages a second and the target list, window ${WIDTH}x${HEIGHT}: ${cpu}% of one core over ${seconds} s"
