#!/bin/bash
# End-to-end tests of the GTK backend: win32_demo under its own Xvfb (no window manager),
# driven with xdotool, looked at with xwininfo and screenshots.
#   gui_test.sh CASE DEMO SEND_CLOSE WINDOW_CHURN
# Waits are on what the program prints (polled every 50 ms, with a time-out), never fixed sleeps.
set -u
case_name=$1
demo=$2
send_close=$3
window_churn=${4:-}
. "$(dirname "$0")/gui_helpers.sh"

# The demo reads standard input only to know when to end (--linger); fd 4 holds it open.
start_demo() {
  mkfifo "$work/in"
  "$demo" --ppm "$work/surface.ppm" "$@" <"$work/in" >"$work/out" 2>"$work/err" &
  demo_pid=$!
  exec 4>"$work/in"
  expect_line 'ready client [0-9]+ [0-9]+ window [0-9-]+ [0-9-]+'
  read -r _ _ client_w client_h _ _ _ <<<"$matched"
  main_wid=$(find_window 'デモ窓') || fail "main window not shown"
}

# Waits until the main window's client area on the screen equals the demo's surface byte for byte.
expect_screen_is_surface() {
  geometry "$main_wid"
  local canvas_y=$((geo_y + geo_h - client_h)) size=$((client_w * client_h * 3)) i
  for i in $(seq 50); do
    shot "$geo_x" "$canvas_y" "$client_w" "$client_h" "$work/screen.rgb"
    [ -f "$work/surface.ppm" ] || { sleep 0.1; continue; }
    tail -c "$size" "$work/surface.ppm" >"$work/surface.rgb"
    cmp -s "$work/screen.rgb" "$work/surface.rgb" && return 0
    sleep 0.1
  done
  fail "client area on screen differs from the surface: $(cmp "$work/screen.rgb" "$work/surface.rgb" 2>&1)"
}
focus_main() {
  xdotool mousemove --window "$main_wid" $((client_w / 2)) $((client_h / 2)) windowfocus --sync "$main_wid"
}
# 'a' as a sentinel whose arrival proves that all keys before it were handled.
sync_keys() {
  key a
  expect_line 'main WM_KEYUP 0x41'
}

case $case_name in
window)
  start_xvfb
  start_demo
  [ "$client_w $client_h" = "600 400" ] || fail "client area is ${client_w}x${client_h}, not 600x400"
  geometry "$main_wid"
  [ "$geo_x $geo_y" = "100 100" ] || fail "window at $geo_x,$geo_y, not 100,100"
  [ "$geo_w" = "$client_w" ] || fail "window width $geo_w, client width $client_w"
  [ "$geo_h" -gt "$client_h" ] || fail "no menu bar above the client area (height $geo_h)"
  # No sizing border: the window's minimum and maximum sizes are its size.
  hints=$(xprop -id "$main_wid" WM_NORMAL_HINTS)
  grep -q "minimum size: $geo_w by $geo_h" <<<"$hints" && grep -q "maximum size: $geo_w by $geo_h" <<<"$hints" ||
    fail "window is resizable: $hints"
  expect_screen_is_surface
  ;;
paint | paint_without_shm)
  # Without MIT-SHM on the server (as on a remote display) frames go over the connection.
  if [ "$case_name" = paint ]; then start_xvfb; else start_xvfb 1280x1024 -extension MIT-SHM; fi
  start_demo
  expect_screen_is_surface
  focus_main
  # Each 'D' draws a new pattern into the buffer and invalidates; the paint's BitBlt changes
  # the surface, and the next pump must bring it to the screen.
  for n in 1 2; do
    key d
    expect_line "main painted $n"
    expect_screen_is_surface
  done
  # A frame of many colours went through a shared-memory segment that holds the whole client
  # area where the server has MIT-SHM (cairo keeps smaller ones of its own), and through none
  # where it has not.
  segments=0
  while read -r range _ _ _ _ name; do
    [[ $name == /SYSV* ]] || continue
    [ $((0x${range#*-} - 0x${range%-*})) -ge $((client_w * client_h * 4)) ] && segments=$((segments + 1))
  done <"/proc/$demo_pid/maps"
  if [ "$case_name" = paint ]; then
    [ "$segments" = 1 ] || fail "$segments shared-memory segments of a frame's size, not 1"
    # The server has that segment attached (its inode is the segment's id): the frames went
    # from it, not through the connection.
    shmid=
    while read -r range _ _ _ inode name; do
      [[ $name == /SYSV* ]] || continue
      [ $((0x${range#*-} - 0x${range%-*})) -ge $((client_w * client_h * 4)) ] && shmid=$inode
    done <"/proc/$demo_pid/maps"
    awk -v id="$shmid" '$6 ~ /^\/SYSV/ && $5 == id { found = 1 } END { exit !found }' \
      "/proc/$xvfb_pid/maps" || fail "the X server has not attached the frames' segment $shmid"
  else
    [ "$segments" = 0 ] || fail "$segments shared-memory segments of a frame's size without MIT-SHM"
  fi
  ;;
mouse)
  start_xvfb
  start_demo
  geometry "$main_wid"
  bar_h=$((geo_h - client_h))
  # x y button message-stem
  while read -r x y button stem; do
    xdotool mousemove --window "$main_wid" "$x" $((y + bar_h)) click "$button"
    expect_line "main WM_${stem}DOWN $x $y"
    expect_next "main WM_${stem}UP $x $y"
  done <<'CASES'
10 20 1 LBUTTON
0 0 3 RBUTTON
599 399 2 MBUTTON
300 200 1 LBUTTON
CASES
  # A quick double click is two plain presses and releases, nothing more (a right click after
  # it marks the end of what it brought).
  mark=$seen
  xdotool mousemove --window "$main_wid" 50 $((60 + bar_h)) click --repeat 2 --delay 30 1
  xdotool mousemove --window "$main_wid" 51 $((61 + bar_h)) click 3
  expect_line 'main WM_RBUTTONUP 51 61'
  got=$(sed -n "$((mark + 1)),${seen}p" "$work/out" | tr '\n' '|')
  [ "$got" = "main WM_LBUTTONDOWN 50 60|main WM_LBUTTONUP 50 60|main WM_LBUTTONDOWN 50 60|main WM_LBUTTONUP 50 60|main WM_RBUTTONDOWN 51 61|main WM_RBUTTONUP 51 61|" ] ||
    fail "double click arrived as: $got"
  ;;
keys)
  start_xvfb
  start_demo
  focus_main
  # xdotool key name | virtual-key code
  while read -r name vk; do
    key "$name"
    expect_line "main WM_KEYDOWN $vk"
    expect_next "main WM_KEYUP $vk"
  done <<'CASES'
a 0x41
z 0x5A
0 0x30
9 0x39
Left 0x25
Up 0x26
Right 0x27
Down 0x28
Prior 0x21
Next 0x22
Home 0x24
End 0x23
Insert 0x2D
Delete 0x2E
Return 0x0D
Escape 0x1B
Tab 0x09
BackSpace 0x08
space 0x20
F1 0x70
F5 0x74
F12 0x7B
KP_Multiply 0x6A
KP_Add 0x6B
KP_Subtract 0x6D
KP_Divide 0x6F
Control_L 0x11
Shift_L 0x10
semicolon 0xBA
minus 0xBD
slash 0xBF
bracketleft 0xDB
Henkan 0x1C
Muhenkan 0x1D
Hiragana_Katakana 0x15
Zenkaku_Hankaku 0x19
XF86AudioMute 0xFF
CASES
  # Alt alone is a system key, as on Windows.
  key Alt_L
  expect_line 'main WM_SYSKEYDOWN 0x12'
  expect_next 'main WM_SYSKEYUP 0x12'
  # Shift does not change the letter's code, nor the digit's.
  key shift+b shift+1
  expect_line 'main WM_KEYDOWN 0x10'
  expect_line 'main WM_KEYDOWN 0x42'
  expect_line 'main WM_KEYDOWN 0x31'
  # With Num Lock on, the keypad's digits are VK_NUMPAD0..9.
  key Num_Lock
  key KP_1 KP_7
  expect_line 'main WM_KEYDOWN 0x61'
  expect_line 'main WM_KEYDOWN 0x67'
  key Num_Lock
  sync_keys
  # Alt+letter belongs to the menus and F10 opens the menu bar: neither reaches the program
  # (Escape closes the bar that F10 opened, and goes to the menu, not to the program).
  mark=$seen
  key alt+x
  key F10
  key Escape
  sync_keys
  expect_none_between "$mark" "$seen" 'main WM_KEYDOWN (0x58|0x79|0x1B)'
  ;;
menu_keyboard)
  start_xvfb
  start_demo
  focus_main
  geometry "$main_wid"
  menu_x=$geo_x; menu_y=$((geo_y + geo_h - client_h)); menu_w=300; menu_h=150
  # The popup opened with the keyboard, "印" checked, "コンソール" not.
  key alt+v
  sleep 0.3
  shot "$menu_x" "$menu_y" "$menu_w" "$menu_h" "$work/menu_unchecked.rgb"
  key Return
  expect_line 'main WM_COMMAND 2 0'
  console_wid=$(find_window 'コンソール') || fail "console window not shown"
  # The owned window does not take the focus: keys still go to the main window.
  sync_keys
  key alt+v
  sleep 0.3
  shot "$menu_x" "$menu_y" "$menu_w" "$menu_h" "$work/menu_checked.rgb"
  cmp -s "$work/menu_unchecked.rgb" "$work/menu_checked.rgb" && fail "check mark of コンソール did not appear"
  # The second item: choosing it changes nothing in the program, so its mark must stay.
  key Down Return
  expect_line 'main WM_COMMAND 3 0'
  key alt+v
  sleep 0.3
  shot "$menu_x" "$menu_y" "$menu_w" "$menu_h" "$work/menu_after_mark.rgb"
  key Escape
  sync_keys
  cmp -s "$work/menu_checked.rgb" "$work/menu_after_mark.rgb" || fail "choosing 印 changed the menu by itself"
  # Closing the console through the menu removes the mark again.
  key alt+v Return
  expect_line 'main WM_COMMAND 2 0'
  window_gone 'コンソール' || fail "console window still shown"
  key alt+v
  sleep 0.3
  shot "$menu_x" "$menu_y" "$menu_w" "$menu_h" "$work/menu_unchecked2.rgb"
  key Escape
  cmp -s "$work/menu_unchecked.rgb" "$work/menu_unchecked2.rgb" || fail "check mark of コンソール still shown"
  # The command item on the bar, by its mnemonic.
  key alt+q
  expect_line 'main WM_COMMAND 0 0'
  expect_line 'main WM_CLOSE'
  answer_question '確認' Escape
  expect_line 'MessageBoxA 7'
  ;;
menu_clicks)
  start_xvfb
  start_demo
  geometry "$main_wid"
  bar_h=$((geo_h - client_h)); bar_y=$((geo_y + bar_h / 2))
  # Where the popup of 表示 opens tells where its item on the bar begins.
  focus_main
  key alt+v
  # search --sync is satisfied by the main window itself, so wait for a second window.
  popup=
  for _ in $(seq 100); do
    popup=$(search_windows --onlyvisible --classname 'win32_demo' | grep -v "^$main_wid\$" | head -n 1)
    [ -n "$popup" ] && break
    sleep 0.05
  done
  [ -n "$popup" ] || fail "no popup menu"
  geometry "$popup"; pop_x=$geo_x; pop_y=$geo_y; pop_h=$geo_h
  key Escape
  sync_keys
  # One ordinary click on the bar's command item acts at once.
  xdotool mousemove $((pop_x - 20)) "$bar_y" click 1
  expect_line 'main WM_COMMAND 0 0'
  expect_line 'main WM_CLOSE'
  answer_question '確認' alt+n
  expect_line 'MessageBoxA 7'
  # A click opens the popup, a click on its first item chooses it; the same for the second.
  xdotool mousemove $((pop_x + 10)) "$bar_y" click 1
  sleep 0.3
  xdotool mousemove $((pop_x + 30)) $((pop_y + pop_h / 4)) click 1
  expect_line 'main WM_COMMAND 2 0'
  find_window 'コンソール' >/dev/null || fail "console window not shown"
  xdotool mousemove $((pop_x + 10)) "$bar_y" click 1
  sleep 0.3
  xdotool mousemove $((pop_x + 30)) $((pop_y + pop_h * 3 / 4)) click 1
  expect_line 'main WM_COMMAND 3 0'
  ;;
close_question)
  start_xvfb
  start_demo
  # Escape, No, and closing the question itself all answer No; the program goes on.
  for answer in Escape alt+n close; do
    "$send_close" "$main_wid"
    expect_line 'main WM_CLOSE'
    if [ "$answer" = close ]; then
      dialog=$(find_window '確認') || fail "no question"
      "$send_close" "$dialog"
    else
      answer_question '確認' "$answer"
    fi
    expect_line 'MessageBoxA 7'
    window_gone '確認' || fail "question still shown after $answer"
  done
  find_window 'デモ窓' >/dev/null || fail "main window gone after No"
  # A box with only OK answers IDOK.
  focus_main
  key o
  answer_question '情報' Return
  expect_line 'MessageBoxA 1'
  # Return is Yes: the window is destroyed and the program ends normally.
  "$send_close" "$main_wid"
  expect_line 'main WM_CLOSE'
  answer_question '確認' Return
  expect_line 'MessageBoxA 6'
  expect_line 'main WM_DESTROY'
  expect_line 'quit'
  wait "$demo_pid"; status=$?; demo_pid=
  [ "$status" = 0 ] || fail "exit status $status"
  ;;
owned_window)
  start_xvfb
  start_demo --linger
  focus_main
  key alt+v Return
  expect_line 'main WM_COMMAND 2 0'
  console_wid=$(find_window 'コンソール') || fail "console window not shown"
  geometry "$console_wid"
  [ "$geo_x $geo_y $geo_w $geo_h" = "640 100 568 358" ] ||
    fail "console at $geo_x,$geo_y size ${geo_w}x$geo_h, not 640,100 568x358"
  # No system menu, so no close button: the close request is ignored.
  mark=$seen
  "$send_close" "$console_wid"
  focus_main
  sync_keys
  expect_none_between "$mark" "$seen" 'console WM_CLOSE'
  find_window 'コンソール' >/dev/null || fail "console window closed by the close request"
  # Closing the owner destroys the owned window with it.
  "$send_close" "$main_wid"
  expect_line 'main WM_CLOSE'
  answer_question '確認' alt+y
  expect_line 'MessageBoxA 6'
  expect_line 'quit'
  window_gone 'コンソール' || fail "console window outlived its owner"
  window_gone 'デモ窓' || fail "main window still shown after its destruction"
  exec 4>&-
  wait "$demo_pid"; status=$?; demo_pid=
  [ "$status" = 0 ] || fail "exit status $status"
  ;;
hidpi)
  # At GDK_SCALE=2 each surface pixel is an exact 2x2 block, and input comes in client pixels.
  export GDK_SCALE=2
  start_xvfb 2560x1600  # the window lands at (200, 200) and is 1200 pixels wide
  start_demo
  geometry "$main_wid"
  [ "$geo_w" = $((client_w * 2)) ] || fail "window width $geo_w at scale 2, client width $client_w"
  size=$((client_w * client_h * 3))
  for i in $(seq 50); do
    shot "$geo_x" $((geo_y + geo_h - client_h * 2)) $((client_w * 2)) $((client_h * 2)) "$work/screen.rgb"
    [ -f "$work/surface.ppm" ] && tail -c "$size" "$work/surface.ppm" >"$work/surface.rgb" &&
      python3 - "$work/surface.rgb" "$work/screen.rgb" "$client_w" "$client_h" <<'PY' && break
import sys
small, big, w, h = open(sys.argv[1], 'rb').read(), open(sys.argv[2], 'rb').read(), int(sys.argv[3]), int(sys.argv[4])
for y in range(2 * h):
    row = small[(y // 2) * w * 3:(y // 2 + 1) * w * 3]
    doubled = b''.join(row[x * 3:x * 3 + 3] * 2 for x in range(w))
    if big[y * 2 * w * 3:(y + 1) * 2 * w * 3] != doubled:
        sys.exit(1)
PY
    [ "$i" = 50 ] && fail "client area at scale 2 is not the surface enlarged twice"
    sleep 0.1
  done
  xdotool mousemove --window "$main_wid" 201 $((geo_h - client_h * 2 + 101)) click 1
  expect_line 'main WM_LBUTTONDOWN 100 50'
  ;;
display_lost)
  # The X server going away ends the program with status 1 and one line on standard error,
  # wherever it waits: in its own loop, in the question's, or in an open menu's.
  while read -r state signal; do
    start_xvfb
    display=$DISPLAY
    seen=0
    rm -f "$work/in" "$work/surface.ppm"
    start_demo
    case $state in
    question)
      "$send_close" "$main_wid"
      expect_line 'main WM_CLOSE'
      find_window '確認' >/dev/null || fail "no question"
      ;;
    menu)
      focus_main
      key alt+v
      popup=
      for _ in $(seq 100); do
        popup=$(search_windows --onlyvisible --classname 'win32_demo' | grep -v "^$main_wid\$")
        [ -n "$popup" ] && break
        sleep 0.05
      done
      [ -n "$popup" ] || fail "no popup menu"
      ;;
    esac
    kill -"$signal" "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
    for _ in $(seq 200); do
      kill -0 "$demo_pid" 2>/dev/null || break
      sleep 0.05
    done
    kill -0 "$demo_pid" 2>/dev/null && fail "$state: still running 10 s after the X server ended"
    wait "$demo_pid"
    status=$?
    demo_pid=
    exec 4>&-
    [ "$status" = 1 ] || fail "$state: exit status $status, not 1"
    [ "$(cat "$work/err")" = "gtk backend: lost the connection to the display $display" ] ||
      fail "$state: standard error was: $(cat "$work/err")"
  done <<'CASES'
idle TERM
question KILL
menu TERM
CASES
  ;;
window_search)
  # While other windows come and go on the display (as GTK's own do while a question opens
  # and closes), a search neither misses a window that is there nor finds it gone; the close
  # question's round trip, whose steps search between windows closing, goes as it always does.
  start_xvfb
  start_demo
  "$window_churn" &
  churn_pid=$!
  for i in $(seq 20); do
    [ "$(find_window 'デモ窓')" = "$main_wid" ] || fail "search $i did not find the main window"
    window_gone 'デモ窓' 1 && fail "search $i found the main window gone"
  done
  for answer in alt+n alt+y; do
    "$send_close" "$main_wid"
    expect_line 'main WM_CLOSE'
    answer_question '確認' "$answer"
    window_gone '確認' || fail "question still shown after $answer"
    [ "$answer" = alt+y ] || find_window 'デモ窓' >/dev/null || fail "main window gone after No"
  done
  expect_line 'MessageBoxA 6'
  expect_line 'quit'
  wait "$demo_pid"; status=$?; demo_pid=
  [ "$status" = 0 ] || fail "exit status $status"
  kill "$churn_pid"
  ;;
no_display)
  # Without a display the program says so in one line and fails at once.
  for display in unset :4711; do
    if [ "$display" = unset ]; then
      timeout 5 env -u DISPLAY "$demo" >"$work/out" 2>"$work/err"
    else
      timeout 5 env DISPLAY="$display" "$demo" >"$work/out" 2>"$work/err"
    fi
    status=$?
    [ "$status" = 1 ] || fail "DISPLAY $display: exit status $status"
    expected="cannot open display: $([ "$display" = unset ] && echo '(unset)' || echo "$display")"
    [ "$(wc -l <"$work/err")" = 1 ] && grep -q -F "$expected" "$work/err" ||
      fail "DISPLAY $display: standard error was: $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "DISPLAY $display: printed $(cat "$work/out")"
  done
  ;;
*)
  fail "unknown case"
  ;;
esac
echo "PASS [$case_name]"
