#!/bin/bash
# What the program's windows tell the window manager, read with xprop under an Xvfb of their
# own: the main window and the console carry the program's own icon (_NET_WM_ICON holds
# data/icons' 16, 24, 32 and 48 pixel images exactly), and the console, which has no system
# menu, asks for no close button (_MOTIF_WM_HINTS without the close function) while the main
# window keeps its own.
#   window_props_test.sh NUMPLACE ICONS_DIR
set -u
case_name=window_props
numplace=$1
icons=$2
here=$(cd "$(dirname "$0")" && pwd)
samples=$here/../../samples
. "$here/gui_helpers.sh"  # work, clean-up (stops demo_pid), Xvfb, windows

# The icon theme of no user's own: a numplace installed under ~/.local is not what is tested.
export XDG_DATA_HOME=$work/data

# Each of data/icons' images must be among the window's icons, pixel for pixel (ARGB there,
# RGBA from ImageMagick).
check_icon() {  # WINDOW WHAT
  xprop -id "$1" -notype 32c _NET_WM_ICON >"$work/icon.txt" 2>&1 || fail "$2: xprop failed"
  grep -q '^_NET_WM_ICON = ' "$work/icon.txt" || fail "$2: no _NET_WM_ICON: $(cat "$work/icon.txt")"
  local size
  for size in 16 24 32 48; do
    convert "$icons/numplace-$size.png" -depth 8 "rgba:$work/icon-$size.rgba" || fail "convert failed"
    python3 - "$work/icon.txt" "$work/icon-$size.rgba" "$size" <<'PY' || fail "$2: no ${size}x$size icon of the program's"
import sys
values = [int(v) for v in open(sys.argv[1]).read().split('=', 1)[1].replace(',', ' ').split()]
want = open(sys.argv[2], 'rb').read()
size = int(sys.argv[3])
i = 0
while i + 2 <= len(values):
    w, h = values[i], values[i + 1]
    pixels = values[i + 2:i + 2 + w * h]
    if (w, h) == (size, size):
        got = b''.join(bytes(((p >> 16) & 255, (p >> 8) & 255, p & 255, p >> 24)) for p in pixels)
        # A fully transparent pixel's colour is not drawn: only its alpha is compared.
        same = all(got[k + 3] == want[k + 3] and (want[k + 3] == 0 or got[k:k + 3] == want[k:k + 3])
                   for k in range(0, len(want), 4))
        sys.exit(0 if len(got) == len(want) and same else 1)
    i += 2 + w * h
sys.exit(1)
PY
  done
}
# The functions field of _MOTIF_WM_HINTS, or "none" when the window sets no such hint.
motif_functions() {  # WINDOW
  local hints
  hints=$(xprop -id "$1" _MOTIF_WM_HINTS 2>&1)
  case $hints in
  *'= '*) echo "$hints" | sed 's/.*= //' | tr -d ' ' | cut -d, -f1,2 ;;
  *) echo none ;;
  esac
}

mkdir -p "$work/play"
cp "$samples/problem.txt" "$work/play/problem.txt"
start_xvfb
(cd "$work/play" && exec "$numplace") >"$work/out" 2>"$work/err" &
demo_pid=$!
main_wid=$(find_window 'Pictora-Win32') || fail "main window not shown"
check_icon "$main_wid" "main window"
# No hint at all, or one whose functions leave the close button (GDK: ALL minus those listed).
functions=$(motif_functions "$main_wid")
case $functions in
none) ;;
*) fail "main window: _MOTIF_WM_HINTS $functions takes functions away" ;;
esac

xdotool mousemove --window "$main_wid" 500 390 windowfocus --sync "$main_wid"
xdotool key alt+v Return
console_wid=$(find_window 'Pictora Console') || fail "console window not shown"
check_icon "$console_wid" "console"
# Flags 0x1 (functions given), functions 0x21: all (0x1) but those listed, close (0x20).
functions=$(motif_functions "$console_wid")
[ "$functions" = "0x1,0x21" ] || fail "console: _MOTIF_WM_HINTS $functions, not all but close"
echo "PASS [$case_name]"
