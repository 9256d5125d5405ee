#!/bin/bash
# numplace.exe under Wine on a Japanese system and on an English one (whose ANSI code page is
# 1252): the canvas with its labels must look the same in both, byte for byte, and the close
# question must come up captioned 確認 in both. The runs take turns on one Xvfb (Wine's desktop
# process, shared by the prefix's programs, stays on the display it first used).
# The menu bar and the question's text are drawn by Wine in its own interface font, which on
# the English system has no Japanese glyphs and no font linked for them (on Windows, font
# linking supplies them): they show the right number of empty boxes there, so their pixels are
# not compared; the runtime's test under the English locale (runtime_text_english) checks that
# they reach the system as the right UTF-16.
#   wine_locale_test.sh EMULATOR... NUMPLACE_EXE
# Wine's prefix is the caller's (WINEPREFIX).
set -u
case_name=wine_locale
here=$(cd "$(dirname "$0")" && pwd)
. "$here/gui_helpers.sh"  # work, clean-up (stops demo_pid), Xvfb, windows, geometry
samples=$here/../../samples

# Runs the program in LOCALE and keeps its canvas, below the menu bar, as $work/TAG.rgb.
run_in() {  # LOCALE TAG PROGRAM...
  local locale=$1 tag=$2
  shift 2
  mkdir -p "$work/$tag"
  cp "$samples/problem.txt" "$work/$tag/problem.txt"
  (cd "$work/$tag" && LC_ALL=$locale exec "$@") >"$work/out" 2>"$work/err" &
  demo_pid=$!
  main_wid=$(find_window 'Pictora-Win32') || fail "$tag: main window not shown"
  # The window is shown at 600 x 600 before the program sets the canvas's 600 x 400; then the
  # first screen is drawn: two equal shots of the same geometry a moment apart.
  local before=
  for _ in $(seq 100); do
    sleep 0.3
    geometry "$main_wid"
    [ "$geo_w" = 600 ] && [ "$geo_h" -gt 400 ] && [ "$geo_h" -lt 500 ] || continue
    shot "$geo_x" $((geo_y + geo_h - 400)) 600 400 "$work/$tag.rgb"
    [ "$before" = "$geo_w x $geo_h" ] && cmp -s "$work/$tag.before.rgb" "$work/$tag.rgb" && break
    cp "$work/$tag.rgb" "$work/$tag.before.rgb"
    before="$geo_w x $geo_h"
  done
  [ "$before" = "$geo_w x $geo_h" ] || fail "$tag: window $geo_w x $geo_h, no canvas of 600 x 400"
  sizes="$sizes $geo_w x $geo_h"
  # 終了(&Q), the menu bar's first item, asks the close question, found by its caption 確認. A
  # click: the keyboard goes to the window in front, which may be another test's in the prefix.
  xdotool mousemove --window "$main_wid" 20 $(((geo_h - 400) / 2)) click 1
  local dialog
  dialog=$(find_question) || fail "$tag: no question captioned 確認"
  kill "$demo_pid" 2>/dev/null
  wait "$demo_pid" 2>/dev/null
  demo_pid=
  window_gone 'Pictora-Win32' || fail "$tag: the window stays after the program has ended"
}

# Wine gives a window's title to _NET_WM_NAME in UTF-8 only (WM_NAME, which xdotool searches,
# holds "??" for it): the question is the program's visible window whose _NET_WM_NAME is 確認.
find_question() {
  local wid
  for _ in $(seq 100); do
    for wid in $(search_windows --onlyvisible --classname 'numplace.exe'); do
      [ "$(xprop -id "$wid" -notype _NET_WM_NAME 2>/dev/null)" = '_NET_WM_NAME = "確認"' ] &&
        echo "$wid" && return 0
    done
    sleep 0.1
  done
  return 1
}

sizes=
start_xvfb
run_in ja_JP.UTF-8 ja "$@"
run_in en_US.UTF-8 en "$@"
echo "windows:$sizes"
cmp -s "$work/ja.rgb" "$work/en.rgb" || fail "the canvas in English differs from the Japanese one"
echo "PASS [$case_name]"
