#!/bin/bash
# End-to-end tests of the runtime's demo (examples/demo.cpp) in a real GTK window under its own
# Xvfb: the window and its pixels, clicks, keys and the timer, the console window from the menu,
# and the close question.
#   pictora_demo_test.sh CASE DEMO SEND_CLOSE
# The demo prints nothing; the tests wait on windows and on pixels of the screen.
set -u
case_name=$1
demo=$2
send_close=$3
. "$(dirname "$0")/gui_helpers.sh"

canvas_w=480
canvas_h=360

start_demo() {
  "$demo" >"$work/out" 2>"$work/err" &
  demo_pid=$!
  main_wid=$(find_window 'Pictora-Win32') || fail "main window not shown"
  geometry "$main_wid"
  canvas_x=$geo_x
  canvas_y=$((geo_y + geo_h - canvas_h))
}
# "R G B" of a pixel of the screen.
screen_pixel() {
  shot "$1" "$2" 1 1 "$work/pixel.rgb"
  od -An -tu1 "$work/pixel.rgb" | xargs
}
# Waits until the canvas pixel (X, Y) is "R G B".
expect_pixel() {
  local x=$1 y=$2 want=$3 got i
  for i in $(seq 50); do
    got=$(screen_pixel $((canvas_x + x)) $((canvas_y + y)))
    [ "$got" = "$want" ] && return 0
    sleep 0.1
  done
  fail "canvas pixel ($x, $y) is '$got', not '$want'"
}
focus_main() {
  xdotool mousemove --window "$main_wid" 240 $((canvas_y - geo_y + 200)) windowfocus --sync "$main_wid"
}
# Waits for the demo to end and checks its exit status.
expect_exit() {
  local i
  for i in $(seq 100); do
    kill -0 "$demo_pid" 2>/dev/null || break
    sleep 0.05
  done
  wait "$demo_pid"
  local status=$?
  demo_pid=
  [ "$status" = "$1" ] || fail "exit status $status, not $1"
}
# Sets lit to the number of non-black pixels in a screen rectangle.
count_lit() {
  shot "$1" "$2" "$3" "$4" "$work/area.rgb"
  lit=$(od -An -v -tu1 -w3 "$work/area.rgb" | awk '$1 + $2 + $3 > 0' | wc -l)
}

case $case_name in
window)
  start_xvfb
  start_demo
  [ "$geo_x $geo_y" = "100 100" ] || fail "window at $geo_x,$geo_y, not 100,100"
  [ "$geo_w" = "$canvas_w" ] || fail "client width $geo_w, not $canvas_w"
  [ "$canvas_y" -gt "$geo_y" ] || fail "no menu bar above the canvas"
  # x y colour: the background's corners, the frame, a filled rectangle, the pixmap's opaque
  # and transparent pixels.
  while read -r x y colour; do
    expect_pixel "$x" "$y" "$colour"
  done <<'CASES'
0 0 0 0 128
479 359 0 0 128
10 10 255 255 255
469 349 255 255 255
50 80 0 255 0
22 120 255 215 0
20 120 0 0 128
CASES
  # The timer turns the wedge once a second.
  shot $((canvas_x + 180)) $((canvas_y + 180)) 120 120 "$work/before.rgb"
  changed=
  for i in $(seq 30); do
    sleep 0.1
    shot $((canvas_x + 180)) $((canvas_y + 180)) 120 120 "$work/after.rgb"
    cmp -s "$work/before.rgb" "$work/after.rgb" || { changed=1; break; }
  done
  [ -n "$changed" ] || fail "the timer did not redraw within 3 s"
  ;;
input)
  start_xvfb
  start_demo
  # A click leaves a cyan dot where it was made.
  xdotool mousemove --window "$main_wid" 300 $((canvas_y - geo_y + 150)) click 1
  expect_pixel 300 150 "0 255 255"
  # Each key adds a magenta mark; Escape ends the program with status 0.
  focus_main
  key a 5 Left
  expect_pixel 23 323 "255 0 255"
  expect_pixel 35 323 "255 0 255"
  expect_pixel 47 323 "255 0 255"
  expect_pixel 59 323 "0 0 128"
  key Escape
  expect_exit 0
  ;;
console)
  start_xvfb
  start_demo
  focus_main
  key alt+v Return
  console_wid=$(find_window 'Pictora Console') || fail "console window not shown"
  geometry "$console_wid"
  [ "$geo_x $geo_y $geo_w $geo_h" = "640 100 568 358" ] ||
    fail "console at $geo_x,$geo_y size ${geo_w}x$geo_h, not 640,100 568x358"
  # The start-up line is row 23 of 25 (the current, empty line is row 24); rows above are black.
  count_lit 640 100 568 326
  [ "$lit" = 0 ] || fail "$lit lit pixels above the last two rows"
  count_lit 640 $((100 + 4 + 14 * 23)) 568 14
  [ "$lit" -gt 0 ] || fail "the start-up line is not shown"
  # A click writes a line: the start-up line moves up a row.
  xdotool mousemove --window "$main_wid" 100 $((canvas_y - $(geometry "$main_wid"; echo "$geo_y") + 200)) click 1
  for i in $(seq 50); do
    count_lit 640 $((100 + 4 + 14 * 22)) 568 14
    [ "$lit" -gt 0 ] && break
    sleep 0.1
  done
  [ "$lit" -gt 0 ] || fail "the click's line did not push the start-up line up"
  # The menu item closes it again.
  focus_main
  key alt+v Return
  window_gone 'Pictora Console' || fail "console still shown"
  ;;
close_question)
  start_xvfb
  start_demo
  # No keeps the program; the caption's close request and "終了(&Q)" ask the same question.
  "$send_close" "$main_wid"
  answer_question '確認' alt+n
  window_gone '確認' || fail "question still shown after No"
  find_window 'Pictora-Win32' >/dev/null || fail "main window gone after No"
  kill -0 "$demo_pid" 2>/dev/null || fail "the demo ended after No"
  focus_main
  key alt+q
  answer_question '確認' alt+y
  window_gone 'Pictora-Win32' || fail "main window still shown after Yes"
  expect_exit 0
  ;;
*)
  fail "unknown case"
  ;;
esac
