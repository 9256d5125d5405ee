#!/bin/bash
# Figures of the puzzle program in its GTK window under Xvfb, with build/numplace from a build
# folder: start-up to the first frame on screen, processor use while idle over 10 s and during
# an automatic run over 10 s (in % of one core), and peak memory.
#   bench/bench_numplace.sh [BUILD_DIR]   (default: build)
set -u
build=${1:-build}
numplace=$build/numplace
[ -x "$numplace" ] || { echo "no $numplace: build first" >&2; exit 2; }
repo=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/bench_numplace.XXXXXX")
numplace=$(cd "$(dirname "$numplace")" && pwd)/numplace
xvfb_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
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
cp "$repo/samples/problem.txt" "$work/problem.txt"
cd "$work"

start() {
  "$numplace" >/dev/null 2>&1 &
  app_pid=$!
  wid=$(timeout 10 xdotool search --sync --onlyvisible --name '^Pictora-Win32$' | head -n 1)
  bar_h=$(( $(xwininfo -id "$wid" | sed -n 's/.*Height: *//p') - 400 ))
}
stop() { kill "$app_pid"; wait "$app_pid" 2>/dev/null; app_pid=; }

# The menu bar's height, from a first run.
start
stop

# Start-up: from just before the program is started until the grid's frame, canvas pixel
# (15, 47), is white on the screen (the window lands at 100, 100 without a window manager);
# the screen is read every half millisecond through Xlib.
frames=$(python3 - "$numplace" $((100 + 15)) $((100 + bar_h + 47)) <<'PY'
import ctypes, subprocess, sys, time
x11 = ctypes.CDLL('libX11.so.6')
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
display = x11.XOpenDisplay(None)
root = x11.XDefaultRootWindow(display)
x, y = int(sys.argv[2]), int(sys.argv[3])
times = []
for run in range(5):
    start = time.monotonic()
    app = subprocess.Popen([sys.argv[1]], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while True:
        image = x11.XGetImage(display, root, x, y, 1, 1, 0xFFFFFFFF, 2)  # ZPixmap
        if image and x11.XGetPixel(image, 0, 0) & 0xFFFFFF == 0xFFFFFF:
            break
        if time.monotonic() - start > 10:
            sys.exit('no first frame within 10 s')
        time.sleep(0.0005)
    times.append((time.monotonic() - start) * 1000)
    app.terminate()
    app.wait()
    time.sleep(0.2)
print(' '.join('%.0f' % t for t in sorted(times)))
PY
) || exit 1
echo "start-up to first frame: median $(cut -d' ' -f3 <<<"$frames") ms (runs: $frames ms)"

ticks() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
cpu_over() {  # SECONDS WHAT
  local hz t0 t1 s0 s1
  hz=$(getconf CLK_TCK)
  t0=$(ticks); s0=$(date +%s%N)
  sleep "$1"
  t1=$(ticks); s1=$(date +%s%N)
  awk -v t=$((t1 - t0)) -v hz="$hz" -v ns=$((s1 - s0)) -v what="$2" \
    'BEGIN { printf "%s over %.1f s: %.2f %% of one core\n", what, ns / 1e9, 100 * t / hz / (ns / 1e9) }'
}

start
sleep 1
cpu_over 10 "idle"
# 読込, then 開始: the sample takes about 470 steps, one every 100 ms.
xdotool mousemove --window "$wid" 368 $((224 + bar_h)) click 1
sleep 0.3
xdotool mousemove --window "$wid" 368 $((128 + bar_h)) click 1
sleep 1
cpu_over 10 "automatic run (10 steps a second, each drawn)"
echo "peak memory (VmHWM): $(awk '/^VmHWM/ {print $2, $3}' "/proc/$app_pid/status")"
stop
