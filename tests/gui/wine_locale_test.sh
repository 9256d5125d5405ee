#!/bin/bash
# numplace.exe under Wine on a Japanese system and on an English one (whose ANSI code page is
# 1252): the canvas with its labels must look the same in both, byte for byte, and the close
# question must come up captioned 確認 in both. The window carries the program's own icon: Wine
# gives the class's icon, resource 1 of the program, to _NET_WM_ICON at 16 and 32 pixels, which
# must be data/icons' images exactly. The runs take turns on one Xvfb (Wine's desktop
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
icons=$here/../../data/icons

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
  check_icon "$main_wid" 16 32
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

# Each size's image of data/icons must be among the window's icons, pixel for pixel (ARGB there,
# RGBA from ImageMagick; a fully transparent pixel's colour is not compared).
check_icon() {  # WINDOW SIZE...
  local wid=$1 size
  shift
  xprop -id "$wid" -notype 32c _NET_WM_ICON >"$work/icon.txt" 2>&1 || fail "xprop failed"
  for size in "$@"; do
    convert "$icons/numplace-$size.png" -depth 8 "rgba:$work/icon-$size.rgba" || fail "convert failed"
    python3 - "$work/icon.txt" "$work/icon-$size.rgba" "$size" <<'PY' || fail "no ${size}x$size icon of the program's: $(head -c 200 "$work/icon.txt")"
import sys
text = open(sys.argv[1]).read()
if '=' not in text:
    sys.exit(1)
values = [int(v) for v in text.split('=', 1)[1].replace(',', ' ').split()]
want = open(sys.argv[2], 'rb').read()
size = int(sys.argv[3])
i = 0
while i + 2 <= len(values):
    w, h = values[i], values[i + 1]
    if (w, h) == (size, size):
        got = b''.join(bytes(((p >> 16) & 255, (p >> 8) & 255, p & 255, p >> 24))
                       for p in values[i + 2:i + 2 + w * h])
        sys.exit(0 if len(got) == len(want) and all(
            got[k + 3] == want[k + 3] and (want[k + 3] == 0 or got[k:k + 3] == want[k:k + 3])
            for k in range(0, len(want), 4)) else 1)
    i += 2 + w * h
sys.exit(1)
PY
  done
}

sizes=
start_xvfb
run_in ja_JP.UTF-8 ja "$@"
run_in en_US.UTF-8 en "$@"
echo "windows:$sizes"
cmp -s "$work/ja.rgb" "$work/en.rgb" || fail "the canvas in English differs from the Japanese one"
echo "PASS [$case_name]"
