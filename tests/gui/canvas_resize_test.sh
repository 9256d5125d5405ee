#!/bin/bash
# End-to-end tests of the runtime's main window when its canvas changes size while it runs
# (tests/gui/canvas_resize.cpp, under its own Xvfb, no window manager).
#   canvas_resize_test.sh CASE PROGRAM
set -u
case_name=$1
program=$2
. "$(dirname "$0")/gui_helpers.sh"

start_program() {
  "$program" >"$work/out" 2>"$work/err" &
  demo_pid=$!
  expect_line 'canvas 480 360'
  main_wid=$(find_window 'Pictora-Win32') || fail "main window not shown"
}
# Waits until the window on the screen is W wide.
expect_width() {
  local i
  for i in $(seq 100); do
    geometry "$main_wid"
    [ "$geo_w" = "$1" ] && return 0
    sleep 0.05
  done
  fail "window is $geo_w wide, not $1"
}

case $case_name in
moved)
  start_xvfb
  start_program
  geometry "$main_wid"
  [ "$geo_x $geo_y" = "100 100" ] || fail "window at $geo_x,$geo_y, not 100,100"
  # Moved by someone else (here xdotool, as a window manager would), the window stays where it
  # was put when the program gives its canvas a new size: set_canvas_size moves it from where
  # GetWindowRect says it is.
  width=480
  while read -r x y; do
    xdotool windowmove --sync "$main_wid" "$x" "$y"
    xdotool mousemove --window "$main_wid" 20 40 windowfocus --sync "$main_wid"
    key r
    width=$([ "$width" = 480 ] && echo 320 || echo 480)
    expect_line "canvas $width [0-9]+"
    expect_width "$width"
    [ "$geo_x $geo_y" = "$x $y" ] ||
      fail "moved to $x,$y, the window went to $geo_x,$geo_y when the canvas became ${width} wide"
  done <<'CASES'
300 200
0 0
700 500
-40 -30
300 200
CASES
  key Escape
  wait "$demo_pid"
  status=$?
  demo_pid=
  [ "$status" = 0 ] || fail "exit status $status"
  ;;
*)
  fail "unknown case"
  ;;
esac
echo "PASS [$case_name]"
