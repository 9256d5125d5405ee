#!/bin/bash
# numplace.exe under Wine in a real window: started under an Xvfb of its own in a folder with a
# problem, its first screen read from a screenshot (an empty board, nine enabled buttons, no
# status), its client area exactly the canvas's 600 x 400, then 読込 pressed and the problem
# read back from the screen; then keys typed on the board, and the board copied to the X
# clipboard and a problem pasted from it (xclip) through the system's clipboard calls.
#   wine_numplace_test.sh EMULATOR... NUMPLACE_EXE
# Wine's prefix is one of the test's own; the program runs as on a Japanese system.
set -u
case_name=wine_numplace
here=$(cd "$(dirname "$0")" && pwd)
. "$here/gui_helpers.sh"  # work, clean-up (stops demo_pid), Xvfb, windows, geometry
samples=$here/../../samples

mkdir -p "$work/play"
cp "$samples/problem.txt" "$work/play/problem.txt"
start_xvfb
# A Wine session of the test's own: Wine's clipboard meets the X clipboard of the display that
# its session started on, which for a prefix shared with the tests beside this one is not this
# Xvfb.
export WINEPREFIX=$work/wine
trap 'wineserver -k 2>/dev/null; wineserver -w 2>/dev/null; cleanup' EXIT
wineboot -i >/dev/null 2>&1 || fail "wineboot failed"
# Wine's code page 932 comes from the locale, which need not be installed.
(cd "$work/play" && LC_ALL=ja_JP.UTF-8 exec "$@") >"$work/out" 2>"$work/err" &
demo_pid=$!
main_wid=$(find_window 'Pictora-Win32') || fail "main window not shown"
# The window is shown before the runtime gives it the canvas's size: wait for that.
for _ in $(seq 100); do
  geometry "$main_wid"
  [ "$geo_w" = 600 ] && break
  sleep 0.1
done
[ "$geo_w" = 600 ] || fail "window width $geo_w"

# The canvas lies below the menu bar: its top is found from the board's frame, whose first
# white row is canvas row 47 from x 15 to 305 with black on either side, rather than taken
# from the window's height.
read_screen() {
  local top
  import -window root -crop "600x$geo_h+$geo_x+$geo_y" +repage -depth 8 "ppm:$work/window.ppm" \
    2>/dev/null || fail "import failed"
  top=$(python3 - "$work/window.ppm" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read().split(b'\n', 3)
width, height = map(int, data[1].split())
pixels = data[3]
for y in range(height):
    row = pixels[(y * width + 14) * 3:(y * width + 307) * 3]
    if row == b'\0\0\0' + b'\xff' * (len(row) - 6) + b'\0\0\0':
        print(y - 47)
        break
PY
)
  [ -n "$top" ] || return 1
  bar_h=$top
  import -window root -crop "600x400+$geo_x+$((geo_y + top))" +repage -depth 8 "ppm:$work/shot.ppm" \
    2>/dev/null || fail "import failed"
  python3 "$here/numplace_screen.py" "$work/shot.ppm" >"$work/screen.txt" || fail "screen not read"
  eval "$(sed 's/^\([a-z]*\)=\(.*\)$/\1="\2"/' "$work/screen.txt")"
}
wait_screen() {  # CONDITION TIMEOUT WHAT
  local end=$((SECONDS + $2))
  while [ "$SECONDS" -le "$end" ]; do
    read_screen && eval "$1" && return 0
    sleep 0.2
  done
  [ -f "$work/screen.txt" ] && cat "$work/screen.txt" >&2
  fail "$3: not [$1] within $2s"
}

EMPTY=000000000000000000000000000000000000000000000000000000000000000000000000000000000
wait_screen '[ "$digits" = "$EMPTY" ] && [ "$buttons" = wwwwwwwww ] && [ "$status" = empty ]' 20 \
  "first screen"
[ "$bar_h" -gt 0 ] || fail "no menu bar above the canvas"
# Wine leaves the caption and the border to the window manager: the X window is the menu bar
# and the client area. The client area is the canvas exactly, so no row or column of it is
# hidden (Wine's menu bar is higher than SM_CYSIZE).
for _ in $(seq 50); do
  geometry "$main_wid"
  [ "$geo_w" = 600 ] && [ "$((geo_h - bar_h))" = 400 ] && break
  sleep 0.1
done
echo "menu bar $bar_h pixels, client area $geo_w x $((geo_h - bar_h))"
[ "$geo_w" = 600 ] && [ "$((geo_h - bar_h))" = 400 ] ||
  fail "client area $geo_w x $((geo_h - bar_h)), not the canvas's 600 x 400"

# 読込 (button centre 368, 224 on the canvas) loads problem.txt.
xdotool mousemove --window "$main_wid" 368 $((224 + bar_h)) click 1
want=$(tr -c '0-9' ' ' <"$samples/problem.txt" | tr -s ' ' '\n' | grep . | tr -d '\n')
wait_screen '[ "$digits" = "$want" ]' 10 "loaded problem"

# Keys on the cursor cell, from the top left: Delete empties (3, 0), 5 fills (3, 1).
xdotool mousemove --window "$main_wid" 500 $((390 + bar_h)) windowfocus --sync "$main_wid"
xdotool key --delay 50 Right Right Right Delete Down 5
typed=${want:0:3}0${want:4:8}5${want:13}
wait_screen '[ "$digits" = "$typed" ]' 10 "typed digits"
# Ctrl+C through the system's clipboard calls, which Wine gives to the X clipboard; Ctrl+V back.
# Each step is tried again until its result shows (a key may come before the window's focus).
copy_seen() {
  local i
  for i in $(seq 20); do
    xdotool mousemove --window "$main_wid" 500 $((390 + bar_h)) windowfocus --sync "$main_wid"
    xdotool key ctrl+c
    sleep 0.2
    copied=$(timeout 2 xclip -selection clipboard -o 2>/dev/null)
    [ "$copied" = "$1" ] && return 0
  done
  return 1
}
copy_seen "$(echo "$typed" | tr 0 .)" || fail "clipboard after Ctrl+C: $copied"
other=000000000000000000000000000000000000000000000000000000000000000000000000000000123
pasted=
for _ in $(seq 20); do
  printf '%s\n' "$other" | tr 0 . | xclip -selection clipboard -i
  xdotool mousemove --window "$main_wid" 500 $((390 + bar_h)) windowfocus --sync "$main_wid"
  xdotool key ctrl+v
  read_screen && [ "$digits" = "$other" ] && pasted=1 && break
  sleep 0.3
  read_screen && [ "$digits" = "$other" ] && pasted=1 && break
done
[ -n "$pasted" ] || fail "pasted problem: $digits"
echo "PASS [$case_name]"
