#!/bin/bash
# The program's window without a usable font, under an Xvfb of its own: fontconfig given no font
# at all, or only a font whose file cannot be opened (listed in a cache made before it was
# emptied). Either way standard error says so in one line of the text layer's, and the window
# keeps its size: the 600 x 400 canvas under a menu bar.
# Usage: no_font_window_test.sh CASE NUMPLACE
case_name=no_font.$1
numplace=$2
source "$(dirname "$0")/../../gui/gui_helpers.sh"

fonts=$work/fonts
mkdir -p "$fonts/cache" "$fonts/files"
case $1 in
none)
  dir_line=
  ;;
unopenable)
  font=$(fc-match -f '%{file}' IPAGothic) || fail "fc-match"
  cp "$font" "$fonts/files/" || fail "no font to copy"
  dir_line="<dir>$fonts/files</dir>"
  ;;
*)
  fail "unknown case"
  ;;
esac
cat >"$fonts/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>$dir_line<cachedir>$fonts/cache</cachedir></fontconfig>
CONF
export FONTCONFIG_FILE=$fonts/fonts.conf
if [ "$1" = unopenable ]; then
  fc-cache "$fonts/files" || fail "fc-cache"
  : >"$fonts/files/$(basename "$font")"  # the folder's time stays: the cache still lists it
  [ -n "$(fc-list)" ] || fail "the emptied font is not listed"
fi

start_xvfb
cd "$work" || fail "cd"
"$numplace" >"$work/out" 2>"$work/err" &
demo_pid=$!
wid=$(find_window 'Pictora-Win32') || fail "no window"
geometry "$wid"
[ "$geo_w" = 600 ] && [ "$geo_h" -ge 400 ] && [ "$geo_h" -le 460 ] ||
  fail "window ${geo_w} x ${geo_h}"
sleep 0.5  # warnings that come with the first frame
said='win32 text: no Japanese fixed-pitch font found (install fonts-ipafont-gothic); drawing boxes instead'
[ "$(grep -c -F -x "$said" "$work/err")" = 1 ] || fail "the text layer did not say so once"
if [ "$1" = none ]; then
  [ "$(wc -l <"$work/err")" = 1 ] || fail "more than one line on standard error"
fi
echo "PASS [$case_name]"
