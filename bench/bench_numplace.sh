#!/bin/bash
# Figures of the puzzle program in its GTK window under Xvfb, each beside its reference measured
# in the same run, with build/numplace, build/pictora-demo and the references in build/bench/:
# - start-up to the first frame on screen: numplace against a bare GTK 3 window
#   (bench/bare_gtk_window.c), medians of 21 runs each (STARTUP_RUNS), taken by turns, and the
#   median of the ratios turn by turn: on a machine shared with other work single runs spread
#   over tens of milliseconds;
# - processor use while idle over 10 s, in % of one core: numplace and the runtime's demo
#   against a bare 1 ms sleep loop (bench/bare_sleep_loop.c), all three over the same seconds;
# - processor use during an automatic run over 10 s, beside the sleep loop again, what a step
#   with its frame costs beyond an idle twin of the program over the same seconds, and peak
#   memory.
# Both windows carry a menu bar like the program's. With EARLIER, another build's numplace
# program, that one's start-up is measured by the same turns too, and its idle and automatic
# run after this build's, each beside the sleep loop, for a before-and-after in one run.
#   bench/bench_numplace.sh [BUILD_DIR [EARLIER]]   (default: build)
set -u
build=${1:-build}
build=$(cd "$build" && pwd) || exit 2
earlier=${2:-}
if [ -n "$earlier" ]; then
  [ -x "$earlier" ] || { echo "no $earlier" >&2; exit 2; }
  earlier=$(cd "$(dirname "$earlier")" && pwd)/$(basename "$earlier")
fi
numplace=$build/numplace
demo=$build/pictora-demo
bare_window=$build/bench/bench-bare-gtk-window
bare_sleep=$build/bench/bench-bare-sleep-loop
for p in "$numplace" "$demo" "$bare_window" "$bare_sleep"; do
  [ -x "$p" ] || { echo "no $p: build first" >&2; exit 2; }
done
repo=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/bench_numplace.XXXXXX")
xvfb_pid=
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export GDK_BACKEND=x11 GDK_SCALE=1 GDK_DPI_SCALE=1 NO_AT_BRIDGE=1 NUMPLACE_BACKEND=gtk
export LC_ALL= LANG= LC_CTYPE=C.UTF-8 LC_MESSAGES=C

# -br: a black root, so that only a program's own paint makes a pixel white. The pointer rests
# at the screen's centre, where no program puts it away: at 800, 600 it lies outside both
# windows measured (from 100, 100: 600 x 400 and 600 x 400 under the menu bar); at 1280 x 1024's
# centre it would lie over numplace's window and not the bare one, and only numplace would
# handle the pointer's entering, the focus that follows it and GTK's tooltip set-up on the way
# to its first frame (XVFB_SCREEN to measure another screen).
Xvfb -displayfd 5 -screen 0 "${XVFB_SCREEN:-1600x1200x24}" -nolisten tcp -br 5>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"
cp "$repo/samples/problem.txt" "$work/problem.txt"
cd "$work"

find_window() {  # TITLE: the window id
  timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1
}
stop_all() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
  pids=()
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# The menu bars' heights, from a first run of each.
"$numplace" >/dev/null 2>&1 &
pids=($!)
wid=$(find_window Pictora-Win32)
bar_h=$(( $(xwininfo -id "$wid" | sed -n 's/.*Height: *//p') - 400 ))
stop_all
"$bare_window" >/dev/null 2>&1 &
pids=($!)
wid=$(find_window bare)
bare_bar_h=$(( $(xwininfo -id "$wid" | sed -n 's/.*Height: *//p') - 400 ))
stop_all

# Start-up: from just before the program is started until a pixel that its first frame paints
# white is white on the screen (the window lands at 100, 100 without a window manager): the
# grid's frame, canvas pixel (15, 47), below numplace's menu bar; the same point of the bare
# window's area. The screen is read every half millisecond through Xlib.
also=()
[ -n "$earlier" ] && also=("$earlier" $((100 + 15)) $((100 + bar_h + 47)))
startup=$(python3 - "${STARTUP_RUNS:-21}" "$numplace" $((100 + 15)) $((100 + bar_h + 47)) \
                    "$bare_window" $((100 + 15)) $((100 + bare_bar_h + 47)) "${also[@]}" <<'PY'
import ctypes, statistics, subprocess, sys, time
x11 = ctypes.CDLL('libX11.so.6')
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.c_void_p]
display = x11.XOpenDisplay(None)
root = x11.XDefaultRootWindow(display)
runs = int(sys.argv[1])
programs = [(sys.argv[i], int(sys.argv[i + 1]), int(sys.argv[i + 2]))
            for i in range(2, len(sys.argv), 3)]
def white(x, y):
    image = x11.XGetImage(display, root, x, y, 1, 1, 0xFFFFFFFF, 2)  # ZPixmap
    if not image:
        return False
    pixel = x11.XGetPixel(image, 0, 0)
    x11.XDestroyImage(image)
    return pixel & 0xFFFFFF == 0xFFFFFF
times = [[] for _ in programs]
for run in range(runs):
    for i, (program, x, y) in enumerate(programs):  # by turns, so load hits both alike
        while white(x, y):  # the last run's window is gone
            time.sleep(0.01)
        start = time.monotonic()
        app = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        while not white(x, y):
            if time.monotonic() - start > 10:
                sys.exit('no first frame within 10 s from ' + program)
            time.sleep(0.0005)
        times[i].append((time.monotonic() - start) * 1000)
        app.terminate()
        app.wait()
        time.sleep(0.2)
for t in times:
    print('%.0f %s' % (statistics.median(t), ' '.join('%.0f' % v for v in sorted(t))))
# Each program against the bare window of the same turn: load that comes and goes over the
# seconds of the run then weighs on both sides of a ratio.
print(' '.join('%.2f' % statistics.median(a / b for a, b in zip(t, times[1]))
               for t in times if t is not times[1]))
PY
) || exit 1
app_ms=$(sed -n 1p <<<"$startup" | cut -d' ' -f1)
bare_ms=$(sed -n 2p <<<"$startup" | cut -d' ' -f1)
echo "start-up to first frame: numplace $app_ms ms, bare GTK 3 window $bare_ms ms:" \
     "ratio $(ratio "$app_ms" "$bare_ms")"
turns=$(tail -n 1 <<<"$startup")
echo "  (runs: numplace $(sed -n 1p <<<"$startup" | cut -d' ' -f2-) ms;" \
     "bare window $(sed -n 2p <<<"$startup" | cut -d' ' -f2-) ms;" \
     "median of the ratios turn by turn: $(cut -d' ' -f1 <<<"$turns"))"
if [ -n "$earlier" ]; then
  earlier_ms=$(sed -n 3p <<<"$startup" | cut -d' ' -f1)
  echo "  earlier build, by the same turns: $earlier_ms ms, ratio $(ratio "$earlier_ms" "$bare_ms")" \
       "(runs: $(sed -n 3p <<<"$startup" | cut -d' ' -f2-) ms;" \
       "median of the ratios turn by turn: $(cut -d' ' -f2 <<<"$turns"))"
fi

# Processor time from the scheduler's account (nanoseconds), finer than the clock ticks.
run_ns() { cut -d' ' -f1 "/proc/$1/schedstat"; }
cpu_over() {  # SECONDS PID...: prints "% of one core" for each PID, over the same seconds
  local seconds=$1 p s0 s1
  shift
  local -a t0=()
  for p in "$@"; do t0+=("$(run_ns "$p")"); done
  s0=$(date +%s%N)
  sleep "$seconds"
  s1=$(date +%s%N)
  local i=0
  for p in "$@"; do
    awk -v t=$(($(run_ns "$p") - t0[i])) -v ns=$((s1 - s0)) 'BEGIN { printf "%.2f\n", 100 * t / ns }'
    i=$((i + 1))
  done
}

# Idle: a numplace program on its first screen, with the bare loop beside it (and the demo, whose
# 1 s timer redraws its window, beside this build's); then 読込 and 開始: the sample takes about
# 470 steps, one every 100 ms, so that 10 s hold 100 steps, and a step with its frame costs
# (run - idle) % of one core in ms. The idle figure of that difference is a twin of the program
# that stays idle beside the run, over the same seconds (its window moved off the first one's):
# on a shared machine the idle loop's cost moves by a tenth and more from one 10 s to the next.
window_figures() {  # PROGRAM LABEL [with-demo]
  local program=$1 label=$2 app_pid demo_pid= sleep_pid twin_pid twin_wid
  "$program" >/dev/null 2>&1 &
  app_pid=$!
  pids=("$app_pid")
  wid=$(find_window Pictora-Win32)
  "$program" >/dev/null 2>&1 &
  twin_pid=$!
  pids+=("$twin_pid")
  for _ in $(seq 200); do
    twin_wid=$(xdotool search --onlyvisible --name '^Pictora-Win32$' | grep -vx "$wid" | head -n 1)
    [ -n "$twin_wid" ] && break
    sleep 0.05
  done
  [ -n "$twin_wid" ] || { echo "no twin window" >&2; exit 1; }
  xdotool windowmove "$twin_wid" 800 100
  if [ -n "${3:-}" ]; then
    "$demo" >/dev/null 2>&1 &
    demo_pid=$!
    pids+=("$demo_pid")
  fi
  "$bare_sleep" &
  sleep_pid=$!
  pids+=("$sleep_pid")
  sleep 1
  local -a idle run
  if [ -n "$demo_pid" ]; then
    mapfile -t idle < <(cpu_over 10 "$app_pid" "$sleep_pid" "$demo_pid")
    kill "$demo_pid"
    wait "$demo_pid" 2>/dev/null
    echo "idle over 10 s, % of one core: $label ${idle[0]}, demo ${idle[2]}," \
         "bare 1 ms sleep loop ${idle[1]}: ratios $(ratio "${idle[0]}" "${idle[1]}")" \
         "and $(ratio "${idle[2]}" "${idle[1]}")"
  else
    mapfile -t idle < <(cpu_over 10 "$app_pid" "$sleep_pid")
    echo "idle over 10 s, % of one core: $label ${idle[0]}," \
         "bare 1 ms sleep loop ${idle[1]}: ratio $(ratio "${idle[0]}" "${idle[1]}")"
  fi
  echo "peak memory (VmHWM) idle, $label: $(awk '/^VmHWM/ {print $2, $3}' "/proc/$app_pid/status")"
  xdotool mousemove --window "$wid" 368 $((224 + bar_h)) click 1
  sleep 0.3
  xdotool mousemove --window "$wid" 368 $((128 + bar_h)) click 1
  sleep 1
  mapfile -t run < <(cpu_over 10 "$app_pid" "$sleep_pid" "$twin_pid")
  echo "automatic run (10 steps a second, each drawn) over 10 s, % of one core: $label ${run[0]}," \
       "bare 1 ms sleep loop ${run[1]}: ratio $(ratio "${run[0]}" "${run[1]}");" \
       "a step with its frame beyond idle: $(awk -v r="${run[0]}" -v i="${run[2]}" 'BEGIN { printf "%.2f", r - i }') ms" \
       "(the idle twin beside it ${run[2]})"
  echo "peak memory (VmHWM) after the run, $label: $(awk '/^VmHWM/ {print $2, $3}' "/proc/$app_pid/status")"
  stop_all
}
window_figures "$numplace" numplace with-demo
[ -n "$earlier" ] && window_figures "$earlier" "earlier build"
exit 0
