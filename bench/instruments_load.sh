#!/usr/bin/env bash
# The recording screen's CPU with a 10 Hz instrument stream: orika in a private
# Xvfb records from udp:// on loopback, where bench/instrument_feeder.py sends
# RMC and GGA every second and the instruments' sentences RATE times a second;
# the CPU orika uses (/proc/PID/stat) is read over SECONDS with the instrument
# panel shown, then hidden, then (a second run) with --classic.
#   bench/instruments_load.sh [path/to/orika] [seconds] [rate]
set -euo pipefail
cd "$(dirname "$0")/.."
orika=${1:-build/dev/app/orika}
seconds=${2:-10}
rate=${3:-10}
source bench/xvfb_session.sh

# Starts orika with the feeder and opens the recording screen.
record() {
    record_from_feeder bench/instrument_feeder.py "$rate" "$@"
    sleep 3
}

stop() {
    kill "${side_pids[-1]}" "$orika_pid" 2>/dev/null || true
    wait "$orika_pid" 2>/dev/null || true
    rm -rf "$work/data/GPSLG"
}

record
xdotool key i     # the instrument panel shown
sleep 1
shown=$(orika_cpu_during 2 sleep "$seconds")
xdotool key i     # and hidden
sleep 1
hidden=$(orika_cpu_during 2 sleep "$seconds")
stop
record --classic
classic=$(orika_cpu_during 2 sleep "$seconds")
stop
echo "recording with the instruments at $rate Hz, window ${WIDTH}x${HEIGHT}, % of one core over ${seconds} s:" \
     "panel shown $shown, panel hidden $hidden, --classic $classic"
