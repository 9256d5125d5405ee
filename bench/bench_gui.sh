#!/bin/bash
# Figures of the GTK backend under Xvfb, with tests/win32_demo from a build folder:
# start-up to the first frame, peak memory, and the processor use of the idle loop
# (PeekMessageA pump, then Sleep(1)) over 10 seconds, in % of one core.
#   bench/bench_gui.sh [BUILD_DIR]   (default: build)
set -u
build=${1:-build}
demo=$build/tests/win32_demo
[ -x "$demo" ] || { echo "no $demo: build first" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/bench_gui.XXXXXX")
xvfb_pid=
demo_pid=
cleanup() {
  [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export GDK_BACKEND=x11 GDK_SCALE=1 GDK_DPI_SCALE=1 NO_AT_BRIDGE=1 NUMPLACE_BACKEND=gtk
export LC_ALL= LANG= LC_CTYPE=C.UTF-8 LC_MESSAGES=C

Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"

wait_line() {  # PATTERN: prints the line
  for _ in $(seq 400); do
    grep -m1 -E "$1" "$work/out" && return 0
    sleep 0.025
  done
  echo "time-out waiting for '$1'" >&2
  exit 1
}

# Start-up: from the driver's clock reading before exec to the pump after the first paint.
runs=5
frames=()
for _ in $(seq $runs); do
  "$demo" --since "$(date +%s%N)" >"$work/out" 2>&1 &
  demo_pid=$!
  frames+=("$(wait_line '^first-frame-ms ' | cut -d' ' -f2)")
  kill "$demo_pid"; wait "$demo_pid" 2>/dev/null; demo_pid=
done
sorted=$(printf '%s\n' "${frames[@]}" | sort -n)
echo "start-up to first frame: median $(sed -n "$(((runs + 1) / 2))p" <<<"$sorted") ms" \
     "(runs: $(tr '\n' ' ' <<<"$sorted"| sed 's/ $//') ms)"

# Idle: the loop pumps and sleeps 1 ms; nothing happens on screen.
"$demo" >"$work/out" 2>&1 &
demo_pid=$!
wait_line '^ready ' >/dev/null
sleep 1
ticks() { awk '{print $14 + $15}' "/proc/$demo_pid/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks); s0=$(date +%s%N)
sleep 10
t1=$(ticks); s1=$(date +%s%N)
awk -v t=$((t1 - t0)) -v hz="$hz" -v ns=$((s1 - s0)) \
  'BEGIN { printf "idle loop over %.1f s: %.2f %% of one core\n", ns / 1e9, 100 * t / hz / (ns / 1e9) }'
echo "peak memory (VmHWM): $(awk '/^VmHWM/ {print $2, $3}' "/proc/$demo_pid/status")"
