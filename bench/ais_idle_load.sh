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

record_from_feeder bench/ais_feeder.py "$rate"
sleep 6           # every vessel heard
xdotool key t     # the target list shown

cpu=$(orika_cpu_during 2 sleep "$seconds")
echo "recording with $rate AIS messages a second and the target list, window ${WIDTH}x${HEIGHT}: ${cpu}% of one core over ${seconds} s"
