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
source bench/xvfb_session.sh

port=$((20000 + RANDOM % 20000))
mkdir -p "$work/data/GPSLG" "$work/data/ADDIT"
"$orika" --data "$work/data" --charts data --gps "udp://127.0.0.1:$port" >/dev/null 2>&1 &
orika_pid=$!
find_orika_window
xdotool key 2     # region 2, Tokyo Bay
sleep 3
xdotool key 2     # record the track
sleep 0.5
xdotool key Return
sleep 0.5
xdotool key Return
python3 bench/ais_feeder.py "$port" "$rate" &
side_pids+=($!)
sleep 6           # every vessel heard
xdotool key t     # the target list shown

cpu=$(orika_cpu_during 2 sleep "$seconds")
echo "recording with $rate AIS messages a second and the target list, window ${WIDTH}x${HEIGHT}: ${cpu}% of one core over ${seconds} s"
