#!/bin/bash
# End-to-end tests of the puzzle program in a real GTK window: build/numplace under its own
# Xvfb (no window manager), in a folder of its own with a problem, driven with xdotool clicks
# at the screen layout's coordinates, looked at through screenshots and the files it writes.
#   numplace_test.sh CASE NUMPLACE SEND_CLOSE
# Waits poll (every 100 ms, with a time-out) for what the screen or a file shows.
set -u
case_name=$1
numplace=$2
send_close=$3
here=$(cd "$(dirname "$0")" && pwd)
samples=$here/../../samples
fixtures=$here/fixtures
steps_driver=$(dirname "$numplace")/numplace-steps
. "$here/gui_helpers.sh"  # work, clean-up (stops demo_pid), Xvfb, windows, geometry, questions

# The program's standard output is the solver's long trace: show the screen read last instead.
fail() {
  echo "FAIL [$case_name]: $*" >&2
  [ -f "$work/screen.txt" ] && { echo "--- last screen:" >&2; cat "$work/screen.txt" >&2; }
  [ -s "$work/err" ] && { echo "--- program errors:" >&2; cat "$work/err" >&2; }
  exit 1
}

SOLUTION=863415279174392586952876134487523691396184725215967348641239857729658413538741962
STUCK_END=860015279170092586952876134487523691396184725215967348641239857729658413538741962
EMPTY=000000000000000000000000000000000000000000000000000000000000000000000000000000000
# Button centres on the canvas: x 368, y 64 + 32 * i.
B_CLEAR=64 B_START=128 B_STEP=160 B_LOAD=224 B_SAVE=256 B_SAVE_TEXT=288 B_QUIT=320

# Starts the program in $work/play, where PROBLEM (if given) is its problem.txt.
start_numplace() {
  mkdir -p "$work/play"
  [ -n "${1:-}" ] && cp "$1" "$work/play/problem.txt"
  (cd "$work/play" && exec "$numplace") >"$work/out" 2>"$work/err" &
  demo_pid=$!
  main_wid=$(find_window 'Pictora-Win32') || fail "main window not shown"
  geometry "$main_wid"
  [ "$geo_w" = 600 ] || fail "window width $geo_w"
  canvas_x=$geo_x
  bar_h=$((geo_h - 400))
  canvas_y=$((geo_y + bar_h))
  [ "$bar_h" -gt 0 ] || fail "no menu bar above the 600 x 400 canvas (height $geo_h)"
}

click() {  # X Y [BUTTON] in canvas pixels
  xdotool mousemove --window "$main_wid" "$1" $(($2 + bar_h)) click "${3:-1}"
}
press() { click 368 "$1"; }  # a panel button by its centre's y

# Reads the screen into the variables digits, backgrounds, frame, buttons, status.
read_screen() {
  import -window root -crop "600x400+$canvas_x+$canvas_y" +repage -depth 8 "ppm:$work/shot.ppm" \
    2>/dev/null || fail "import failed"
  python3 "$here/numplace_screen.py" "$work/shot.ppm" >"$work/screen.txt" || fail "screen not read"
  eval "$(sed 's/^\([a-z]*\)=\(.*\)$/\1="\2"/' "$work/screen.txt")"
}
# Waits until the shell condition holds on the screen read afresh.
wait_screen() {  # CONDITION [TIMEOUT-SECONDS] [WHAT]
  local end=$((SECONDS + ${2:-10}))
  while [ "$SECONDS" -le "$end" ]; do
    read_screen
    eval "$1" && return 0
    sleep 0.1
  done
  fail "${3:-screen}: not [$1] within ${2:-10}s"
}
# digits and backgrounds of a problem file just loaded: grey where a digit is given.
given_backgrounds() {
  tr -c '0-9' ' ' <"$1" | tr -s ' ' '\n' | grep . | tr -d '\n' | sed 's/[1-9]/g/g; s/0/k/g'
}
problem_digits() { tr -c '0-9' ' ' <"$1" | tr -s ' ' '\n' | grep . | tr -d '\n'; }

wait_exit() {  # waits for the program to end; sets status
  local i
  for i in $(seq 100); do
    kill -0 "$demo_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$demo_pid" 2>/dev/null && fail "program still running"
  wait "$demo_pid"; status=$?; demo_pid=
}

case $case_name in
solve)
  # 読込, then 開始: the run solves the sample by itself, and テキスト保存 writes its drawing.
  start_xvfb
  start_numplace "$samples/problem.txt"
  wait_screen '[ "$digits" = "$EMPTY" ] && [ "$status" = empty ] && [ "$buttons" = wwwwwwwww ]' 10 "first screen"
  press $B_LOAD
  wait_screen '[ "$digits" = "$(problem_digits "$samples/problem.txt")" ]' 10 "loaded problem"
  [ "$backgrounds" = "$(given_backgrounds "$samples/problem.txt")" ] || fail "given cells not grey"
  [ "$status" != empty ] || fail "no status after 読込"
  loaded_status=$status
  press $B_START
  wait_screen '[ "$buttons" = ggwgggggg ]' 10 "buttons while running"
  wait_screen '[ "$buttons" = wwwwwwwww ]' 100 "end of the run"
  [ "$digits" = "$SOLUTION" ] || fail "drawn digits $digits are not the solution"
  [ "$frame" = none ] || fail "frame $frame left after solving"
  [ "$status" != "$loaded_status" ] && [ "$status" != empty ] || fail "status line unchanged"
  press $B_SAVE_TEXT
  for _ in $(seq 50); do [ -f "$work/play/result.txt" ] && break; sleep 0.1; done
  cmp "$work/play/result.txt" "$fixtures/sample_result.txt" || fail "result.txt differs"
  ;;
edit)
  # Cell (2, 1): left counts up, right down, middle empties; a typed digit is grey.
  start_xvfb
  start_numplace
  cell=$((1 * 9 + 2))
  while read -r button digit background; do
    click 96 96 "$button"
    wait_screen '[ "${digits:$cell:1}" = '"$digit"' ] && [ "${backgrounds:$cell:1}" = '"$background"' ]' 5 \
      "button $button to $digit"
  done <<'CASES'
1 1 g
1 2 g
3 1 g
3 0 k
3 9 g
2 0 k
CASES
  [ "${digits:0:$cell}${digits:$((cell + 1))}" = "${EMPTY:1}" ] || fail "other cells changed: $digits"
  ;;
next_step)
  # One 次STEP frames its region in green and colours its cells, as the step driver's first
  # press reports them.
  start_xvfb
  start_numplace "$samples/problem.txt"
  press $B_LOAD
  wait_screen '[ "$digits" != "$EMPTY" ]' 10 "loaded problem"
  press $B_STEP
  expected=$(cd "$work" && "$steps_driver" "$samples/problem.txt" --json --steps 1 | head -n 1 | python3 -c '
import json, sys
s = json.loads(sys.stdin.readline())
kind, bn, column, row = s["highlight"]
x1, y1 = {1: (16 + 96 * (bn % 3), 48 + 96 * (bn // 3)), 2: (16, 48 + 32 * row),
          3: (16 + 32 * column, 48), 4: (16 + 32 * column, 48 + 32 * row)}[kind]
x2, y2 = {1: (x1 + 96, y1 + 96), 2: (304, y1 + 32), 3: (x1 + 32, 336), 4: (x1 + 32, y1 + 32)}[kind]
colours = "".join("kbry"[int(m)] if m != "0" else ("g" if o == "1" else "k")
                  for m, o in zip(s["marks"], s["origins"]))
print("%d,%d,%d,%d %s %s" % (x1, y1, x2, y2, colours, s["digits"]))')
  read -r want_frame want_backgrounds want_digits <<<"$expected"
  wait_screen '[ "$frame" = "$want_frame" ]' 10 "green frame"
  [ "$backgrounds" = "$want_backgrounds" ] || fail "cell colours $backgrounds, not $want_backgrounds"
  [ "$digits" = "$want_digits" ] || fail "digits $digits, not $want_digits"
  grep -q '[bry]' <<<"$backgrounds" || fail "no cell coloured by the step"
  ;;
stuck)
  # A problem the solver cannot finish: the run ends by itself, the buttons come back and the
  # status changes; the digits found stay.
  start_xvfb
  start_numplace "$fixtures/stuck.txt"
  press $B_LOAD
  wait_screen '[ "$digits" = "$(problem_digits "$fixtures/stuck.txt")" ]' 10 "loaded problem"
  loaded_status=$status
  press $B_START
  wait_screen '[ "$buttons" = ggwgggggg ]' 10 "buttons while running"
  wait_screen '[ "$buttons" = wwwwwwwww ]' 30 "end of the run"
  [ "$digits" = "$STUCK_END" ] || fail "digits $digits, not $STUCK_END"
  [ "$frame" = none ] || fail "frame $frame left"
  [ "$status" != "$loaded_status" ] && [ "$status" != empty ] || fail "status line unchanged"
  ;;
save)
  # 保存 rewrites problem.txt with the board typed in.
  start_xvfb
  start_numplace "$samples/problem.txt"
  click 20 52 1; click 20 52 1; click 20 52 1  # cell (0, 0) to 3
  click 300 330 3                              # cell (8, 8) to 9
  wait_screen '[ "${digits:0:1}${digits:80:1}" = 39 ]' 5 "typed digits"
  press $B_SAVE
  want=3${EMPTY:2}9
  for _ in $(seq 50); do
    [ "$(problem_digits "$work/play/problem.txt")" = "$want" ] && break
    sleep 0.1
  done
  [ "$(problem_digits "$work/play/problem.txt")" = "$want" ] || fail "problem.txt: $(cat "$work/play/problem.txt")"
  ;;
close_question)
  # The close button asks; No keeps the window (and it still works), Yes ends with status 0.
  start_xvfb
  start_numplace
  "$send_close" "$main_wid"
  answer_question '確認' alt+n
  window_gone '確認' || fail "question still shown after No"
  find_window 'Pictora-Win32' >/dev/null || fail "main window gone after No"
  click 20 52 1
  wait_screen '[ "${digits:0:1}" = 1 ]' 5 "a click after No"
  "$send_close" "$main_wid"
  answer_question '確認' alt+y
  wait_exit
  [ "$status" = 0 ] || fail "exit status $status after Yes"
  ;;
quit_button)
  # 終了 ends the program at once with status 0, without asking.
  start_xvfb
  start_numplace
  press $B_QUIT
  wait_exit
  [ "$status" = 0 ] || fail "exit status $status"
  window_gone '確認' 1 || fail "a question was shown"
  ;;
console)
  # The menu opens the console; its lines show the clicks; the menu closes it again.
  start_xvfb
  start_numplace
  xdotool mousemove --window "$main_wid" 500 $((390 + bar_h)) windowfocus --sync "$main_wid"
  xdotool key alt+v Return
  console_wid=$(find_window 'Pictora Console') || fail "console window not shown"
  geometry "$console_wid"
  cx=$geo_x cy=$geo_y cw=$geo_w ch=$geo_h
  click 96 96 1  # "(80,48)->c(2,1) 1 0"
  click 96 96 1  # "(80,48)->c(2,1) 1 1": the same line but for its last byte
  # The two lines are rows 22 and 23 (the newest, still empty line is row 24), 14 pixels high
  # from y = 4; bytes are 7 pixels wide from x = 4, so the last byte (the 19th) is at 130..136.
  for i in $(seq 50); do
    import -window root -crop "${cw}x${ch}+$cx+$cy" +repage -depth 8 "ppm:$work/console.ppm" 2>/dev/null
    python3 - "$work/console.ppm" "$cw" "$ch" <<'PY' && break
import sys
data = open(sys.argv[1], 'rb').read()
w, h = int(sys.argv[2]), int(sys.argv[3])
px = data[len(data) - w * h * 3:]
def strip(row, x1, x2):
    return [px[(y * w + x) * 3:(y * w + x) * 3 + 3] for y in range(4 + 14 * row, 18 + 14 * row)
            for x in range(x1, x2)]
def lit(s):
    return any(p != b'\0\0\0' for p in s)
ok = (strip(22, 0, 130) == strip(23, 0, 130) and lit(strip(22, 0, 130))
      and strip(22, 130, 137) != strip(23, 130, 137) and lit(strip(23, 130, 137))
      and not lit(strip(22, 137, w)) and not lit(strip(23, 137, w))
      and not any(lit(strip(r, 0, w)) for r in list(range(22)) + [24]))
sys.exit(0 if ok else 1)
PY
    [ "$i" = 50 ] && fail "console does not show the two click lines"
    sleep 0.1
  done
  xdotool mousemove --window "$main_wid" 500 $((390 + bar_h)) windowfocus --sync "$main_wid"
  xdotool key alt+v Return
  window_gone 'Pictora Console' || fail "console window still shown"
  ;;
advanced)
  # The menu 手筋(&T) switches the advanced rules: the empty board's cells show candidates, and
  # switched off again they go.
  start_xvfb
  start_numplace
  candidates_lit() {  # 0 when cell (0,0)'s candidate squares show ink
    import -window root -crop "600x400+$canvas_x+$canvas_y" +repage -depth 8 "ppm:$work/shot.ppm" \
      2>/dev/null || fail "import failed"
    python3 - "$work/shot.ppm" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
px = data[len(data) - 600 * 400 * 3:]
ink = [px[(y * 600 + x) * 3:(y * 600 + x) * 3 + 3] for y in range(50, 77) for x in range(18, 45)]
sys.exit(0 if any(p != b'\0\0\0' for p in ink) else 1)
PY
  }
  wait_lit() {  # WANT (0 lit, 1 dark) WHAT
    local i
    for i in $(seq 50); do
      candidates_lit
      [ "$?" = "$1" ] && return 0
      sleep 0.1
    done
    fail "$2"
  }
  wait_lit 1 "candidates shown before the advanced rules"
  xdotool mousemove --window "$main_wid" 500 $((390 + bar_h)) windowfocus --sync "$main_wid"
  xdotool key alt+t Return
  wait_lit 0 "no candidates with the advanced rules"
  xdotool mousemove --window "$main_wid" 500 $((390 + bar_h)) windowfocus --sync "$main_wid"
  xdotool key alt+t Return
  wait_lit 1 "candidates still shown with the advanced rules off"
  ;;
keyboard)
  # The sample typed in with the keys (digits, the arrows), solved by 開始: the same result.txt
  # as the sample loaded. The cursor's colour shows only after the first key.
  start_xvfb
  start_numplace
  wait_screen '[ "$digits" = "$EMPTY" ] && [ "$status" = empty ]' 10 "first screen"
  xdotool mousemove --window "$main_wid" 500 $((390 + bar_h)) windowfocus --sync "$main_wid"
  keys=()
  for d in $(problem_digits "$samples/problem.txt" | fold -w1); do keys+=("$d" Right); done
  # After each row of nine the cursor is back at the row's start: Down to the next.
  typed=()
  for i in "${!keys[@]}"; do
    typed+=("${keys[$i]}")
    [ $((i % 18)) = 17 ] && typed+=(Down)
  done
  xdotool key --delay 15 "${typed[@]}"
  wait_screen '[ "$digits" = "$(problem_digits "$samples/problem.txt")" ]' 20 "typed problem"
  [ "$backgrounds" = "$(given_backgrounds "$samples/problem.txt")" ] || fail "typed cells not grey"
  press $B_START
  wait_screen '[ "$buttons" = wwwwwwwww ] && [ "$digits" = "$SOLUTION" ]' 100 "end of the run"
  press $B_SAVE_TEXT
  for _ in $(seq 50); do [ -f "$work/play/result.txt" ] && break; sleep 0.1; done
  cmp "$work/play/result.txt" "$fixtures/sample_result.txt" || fail "result.txt differs"
  ;;
paste)
  # Ctrl+V takes a one-line problem from the X clipboard (xclip, as another program), Ctrl+C
  # puts the board there after one step; text that is no problem changes nothing.
  start_xvfb
  start_numplace
  line=$(problem_digits "$samples/problem.txt" | tr 0 .)
  # xclip serves the selection from a child of its own until the program takes it over (Ctrl+C)
  # or the display ends.
  printf '%s\n' "$line" | xclip -selection clipboard -i
  xdotool mousemove --window "$main_wid" 500 $((390 + bar_h)) windowfocus --sync "$main_wid"
  xdotool key ctrl+v
  wait_screen '[ "$digits" = "$(problem_digits "$samples/problem.txt")" ]' 10 "pasted problem"
  [ "$backgrounds" = "$(given_backgrounds "$samples/problem.txt")" ] || fail "pasted cells not grey"
  pasted_status=$status
  press $B_STEP
  press $B_STEP
  wait_screen '[ "$status" != "$pasted_status" ]' 10 "a step"
  xdotool mousemove --window "$main_wid" 500 $((390 + bar_h)) windowfocus --sync "$main_wid"
  xdotool key ctrl+c
  copied=
  for _ in $(seq 50); do
    copied=$(timeout 2 xclip -selection clipboard -o 2>/dev/null)
    [ "$copied" = "$(echo "$digits" | tr 0 .)" ] && break
    sleep 0.1
  done
  [ "$copied" = "$(echo "$digits" | tr 0 .)" ] || fail "clipboard after Ctrl+C: $copied"
  echo "no problem" | xclip -selection clipboard -i
  board=$digits
  xdotool key ctrl+v
  wait_screen '[ "$status" != "$pasted_status" ] && [ "$digits" = "$board" ]' 5 "a failed paste"
  ;;
undo)
  # 開始 solves the sample; Ctrl+Z takes steps back, Ctrl+Y and Ctrl+Shift+Z do them again, and
  # 開始 from steps taken back solves it again: each time the same screen and result.txt.
  start_xvfb
  start_numplace "$samples/problem.txt"
  press $B_LOAD
  wait_screen '[ "$digits" = "$(problem_digits "$samples/problem.txt")" ]' 10 "loaded problem"
  press $B_START
  wait_screen '[ "$buttons" = wwwwwwwww ] && [ "$digits" = "$SOLUTION" ]' 100 "end of the run"
  solved_status=$status
  xdotool mousemove --window "$main_wid" 500 $((390 + bar_h)) windowfocus --sync "$main_wid"
  xdotool key --delay 20 $(printf 'ctrl+z %.0s' $(seq 12))
  wait_screen '[ "$digits" != "$SOLUTION" ] && [ "$frame" != none ]' 10 "steps taken back"
  taken_back=$digits
  xdotool key --delay 20 $(printf 'ctrl+y %.0s' $(seq 6)) $(printf 'ctrl+shift+z %.0s' $(seq 6))
  wait_screen '[ "$digits" = "$SOLUTION" ] && [ "$status" = "$solved_status" ] && [ "$frame" = none ]' \
    10 "steps done again"
  press $B_SAVE_TEXT
  for _ in $(seq 50); do [ -f "$work/play/result.txt" ] && break; sleep 0.1; done
  cmp "$work/play/result.txt" "$fixtures/sample_result.txt" || fail "result.txt differs after redo"
  rm "$work/play/result.txt"
  xdotool mousemove --window "$main_wid" 500 $((390 + bar_h)) windowfocus --sync "$main_wid"
  xdotool key --delay 20 $(printf 'ctrl+z %.0s' $(seq 12))
  wait_screen '[ "$digits" = "$taken_back" ]' 10 "steps taken back again"
  press $B_START
  wait_screen '[ "$buttons" = wwwwwwwww ] && [ "$digits" = "$SOLUTION" ]' 100 "second run"
  [ "$status" = "$solved_status" ] || fail "status after the second run"
  press $B_SAVE_TEXT
  for _ in $(seq 50); do [ -f "$work/play/result.txt" ] && break; sleep 0.1; done
  cmp "$work/play/result.txt" "$fixtures/sample_result.txt" || fail "result.txt differs after 開始"
  ;;
new_problem)
  # 問題(&P) → 新しい問題(&N) → やさしい by the keys: a new problem, all its digits given, with
  # one solution (a search of the test's own); Ctrl+Z takes it back to the problem loaded
  # before, and Ctrl+Y brings it again.
  start_xvfb
  start_numplace "$samples/problem.txt"
  press $B_LOAD
  wait_screen '[ "$digits" = "$(problem_digits "$samples/problem.txt")" ]' 10 "loaded problem"
  loaded=$digits loaded_status=$status
  xdotool mousemove --window "$main_wid" 500 $((390 + bar_h)) windowfocus --sync "$main_wid"
  xdotool key --delay 100 alt+p Return Return
  wait_screen '[ "$digits" != "$loaded" ] && [ "$status" != "$loaded_status" ] && [ "$status" != empty ]' \
    20 "a new problem"
  made=$digits made_status=$status
  [ "$backgrounds" = "$(echo "$made" | sed 's/[1-9]/g/g; s/0/k/g')" ] || fail "digits not given"
  solutions=$(python3 - "$made" <<'PY'
import sys
cells = [int(c) for c in sys.argv[1]]
def free(i, d):
    r, c = divmod(i, 9)
    b = 27 * (r // 3) + 3 * (c // 3)
    return all(cells[9 * r + k] != d and cells[9 * k + c] != d and
               cells[b + 9 * (k // 3) + k % 3] != d for k in range(9))
def count(limit):
    if 0 not in cells:
        return 1
    i = cells.index(0)
    n = 0
    for d in range(1, 10):
        if free(i, d):
            cells[i] = d
            n += count(limit - n)
            cells[i] = 0
            if n >= limit:
                break
    return n
print(count(2))
PY
)
  [ "$solutions" = 1 ] || fail "the new problem has $solutions solutions: $made"
  xdotool mousemove --window "$main_wid" 500 $((390 + bar_h)) windowfocus --sync "$main_wid"
  xdotool key ctrl+z
  wait_screen '[ "$digits" = "$loaded" ] && [ "$status" = "$loaded_status" ]' 10 "the new problem taken back"
  xdotool key ctrl+y
  wait_screen '[ "$digits" = "$made" ] && [ "$status" = "$made_status" ]' 10 "the new problem again"
  ;;
file_argument)
  # numplace FILE: loaded at the start, named in the title, and 保存 writes it; --help and
  # --version answer without a display.
  [ "$(env -u DISPLAY "$numplace" --help | head -1)" = "usage: numplace [FILE]" ] || fail "--help"
  env -u DISPLAY "$numplace" --version | grep -q '^numplace [0-9]' || fail "--version"
  start_xvfb
  mkdir -p "$work/play"
  problem_digits "$samples/problem.txt" | tr 0 . >"$work/mine.txt"
  (cd "$work/play" && exec "$numplace" "$work/mine.txt") >"$work/out" 2>"$work/err" &
  demo_pid=$!
  main_wid=$(find_window "Pictora-Win32 - $work/mine.txt") || fail "no window titled with the file"
  geometry "$main_wid"
  canvas_x=$geo_x
  bar_h=$((geo_h - 400))
  canvas_y=$((geo_y + bar_h))
  wait_screen '[ "$digits" = "$(problem_digits "$samples/problem.txt")" ]' 10 "problem loaded at the start"
  xdotool mousemove --window "$main_wid" 500 $((390 + bar_h)) windowfocus --sync "$main_wid"
  click 128 64 2  # cell (3, 0) emptied (a digit drawn red, repeated, would not read as one)
  wait_screen '[ "${digits:3:1}" = 0 ] && [ "${digits:6:1}" = 2 ]' 5 "edit"
  press $B_SAVE
  for _ in $(seq 50); do
    [ "$(problem_digits "$work/mine.txt")" = "$digits" ] && break
    sleep 0.1
  done
  [ "$(problem_digits "$work/mine.txt")" = "$digits" ] || fail "FILE not saved: $(cat "$work/mine.txt")"
  [ -e "$work/play/problem.txt" ] && fail "problem.txt written beside"
  ;;
no_display)
  # Without a display the program says so in one line and fails at once.
  timeout 5 env -u DISPLAY "$numplace" >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" = 1 ] || fail "exit status $status"
  [ "$(wc -l <"$work/err")" = 1 ] && grep -q 'cannot open display' "$work/err" ||
    fail "standard error was: $(cat "$work/err")"
  ;;
*)
  fail "unknown case"
  ;;
esac
echo "PASS [$case_name]"
