# Sourced by the window benchmarks: a private Xvfb, the orika window found in
# it, and the CPU orika uses read from /proc/PID/stat. The script sets
# orika_pid once orika runs and adds any other process it starts to side_pids.
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "needs $tool (Debian: xvfb xdotool)" >&2; exit 2; }
done

work=$(mktemp -d)
side_pids=()
cleanup() {
    for pid in "${side_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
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

# Waits for orika's window, sets X, Y, WIDTH and HEIGHT to its geometry and
# puts the pointer in its middle: without a window manager the keyboard
# follows the pointer.
find_orika_window() {
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --name '^orika' 2>/dev/null | head -n1) && [[ -n $window ]] && break
        sleep 0.1
    done
    [[ -n $window ]] || { echo "no orika window appeared" >&2; exit 1; }
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
}

# Starts orika recording from a fresh udp:// port on loopback, in region 2
# (Tokyo Bay), with the feeder script sending to that port at RATE; further
# arguments go to orika.
#   record_from_feeder FEEDER RATE [orika args...]
record_from_feeder() {
    local feeder=$1 rate=$2
    shift 2
    port=$((20000 + RANDOM % 20000))
    mkdir -p "$work/data/GPSLG" "$work/data/ADDIT"
    "$orika" --data "$work/data" --charts data --gps "udp://127.0.0.1:$port" "$@" >/dev/null 2>&1 &
    orika_pid=$!
    find_orika_window
    xdotool key 2     # region 2, Tokyo Bay
    sleep 3
    xdotool key 2     # record the track
    sleep 0.5
    xdotool key Return
    sleep 0.5
    xdotool key Return
    python3 "$feeder" "$port" "$rate" &
    side_pids+=($!)
}

orika_ticks() { awk '{print $14 + $15}' "/proc/$orika_pid/stat"; }

# Runs the command and prints the share of one core orika used meanwhile, in
# percent with DECIMALS places.
#   orika_cpu_during DECIMALS command [args...]
orika_cpu_during() {
    local decimals=$1
    shift
    local before after start_ns elapsed_ns
    before=$(orika_ticks)
    start_ns=$(date +%s%N)
    "$@"
    after=$(orika_ticks)
    elapsed_ns=$(($(date +%s%N) - start_ns))
    awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v ns="$elapsed_ns" -v d="$decimals" \
        'BEGIN {printf "%." d "f", 100 * t / hz / (ns / 1e9)}'
}
