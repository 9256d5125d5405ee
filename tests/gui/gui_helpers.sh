# Helpers of the end-to-end tests, sourced by each test script after it has set case_name:
# a scratch folder and clean-up, an Xvfb of the test's own, waits for lines the program under
# test prints to $work/out, windows found by title, geometry and screenshots, keys and dialogs.
# The script sets demo_pid when it starts its program, so that clean-up stops it.
work=$(mktemp -d "${TMPDIR:-/tmp}/gui_test.XXXXXX")
xvfb_pid=
demo_pid=

cleanup() {
  exec 4>&- 2>/dev/null
  [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null
  [ -n "${churn_pid:-}" ] && kill "$churn_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL [$case_name]: $*" >&2
  if [ -f "$work/out" ]; then echo "--- demo output:" >&2; cat "$work/out" >&2; fi
  if [ -s "$work/err" ]; then echo "--- demo errors:" >&2; cat "$work/err" >&2; fi
  describe_failure >&2
  exit 1
}

# What a failure that cannot be reproduced at will needs to be understood afterwards: whether
# the program still runs, and then where each of its threads is, and what windows the server has.
describe_failure() {
  [ -n "$demo_pid" ] || return 0
  if ! kill -0 "$demo_pid" 2>/dev/null; then
    wait "$demo_pid" 2>/dev/null
    echo "--- the program has ended (status $?)"
    return 0
  fi
  echo "--- the program still runs; its threads:"
  local task
  for task in /proc/"$demo_pid"/task/*; do
    echo "$(cat "$task/comm" 2>/dev/null): $(cut -d' ' -f3 "$task/stat" 2>/dev/null) $(cat "$task/wchan" 2>/dev/null)"
  done
  if command -v gdb >/dev/null; then
    timeout 20 gdb -batch -p "$demo_pid" -ex 'thread apply all bt 25' 2>/dev/null | grep -E '^(Thread|#)'
  fi
  if [ -n "${DISPLAY:-}" ]; then
    echo "--- windows on the server:"
    timeout 5 xwininfo -root -tree 2>/dev/null | grep -E '^ +0x' | head -n 40
  fi
}

export GDK_BACKEND=x11 GDK_SCALE=1 GDK_DPI_SCALE=1 NO_AT_BRIDGE=1 NUMPLACE_BACKEND=gtk
# A UTF-8 character type, so that the program's Japanese titles reach WM_NAME (which xdotool
# searches) and xdotool reads them back; messages in English, whatever the machine says.
export LC_ALL= LANG= LC_CTYPE=C.UTF-8 LC_MESSAGES=C

# -noreset: without it the server resets whenever its last client leaves, as each search
# (search_windows) does, and a program that connects during the reset cannot open its display.
start_xvfb() {  # [SCREEN-SIZE [SERVER-OPTION...]]
  local size=${1:-1280x1024}
  [ $# -gt 0 ] && shift
  Xvfb -displayfd 5 -screen 0 "${size}x24" -nolisten tcp -noreset "$@" 5>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  local i
  for i in $(seq 200); do
    if grep -q '^[0-9]*$' "$work/display" 2>/dev/null && [ -n "$(cat "$work/display")" ]; then
      export DISPLAY=":$(cat "$work/display")"
      return
    fi
    sleep 0.05
  done
  fail "Xvfb did not start: $(cat "$work/xvfb.log")"
}

# Lines the program printed are consumed in order: expect_line waits for the next line (after the
# last one matched) that matches the whole of an extended regular expression.
seen=0
matched=
expect_line() {
  local pattern=$1 timeout=${2:-10} i n
  for i in $(seq $((timeout * 20))); do
    n=$(tail -n +$((seen + 1)) "$work/out" | grep -n -m1 -E "^($pattern)\$" | cut -d: -f1)
    if [ -n "$n" ]; then
      matched=$(tail -n +$((seen + 1)) "$work/out" | sed -n "${n}p")
      seen=$((seen + n))
      return 0
    fi
    sleep 0.05
  done
  fail "no line '$pattern' within ${timeout}s"
}
# The next line after the last matched one must be this one: nothing else came in between.
expect_next() {
  local before=$seen
  expect_line "$1" "${2:-10}"
  [ "$seen" = $((before + 1)) ] ||
    fail "'$1' came after: $(sed -n "$((before + 1)),$((seen - 1))p" "$work/out" | tr '\n' '|')"
}
# Lines between two marks (line numbers) must not match.
expect_none_between() {
  local from=$1 to=$2 pattern=$3
  if sed -n "$((from + 1)),$((to))p" "$work/out" | grep -q -E "^($pattern)\$"; then
    fail "unexpected '$pattern' among: $(sed -n "$((from + 1)),$((to))p" "$work/out" | tr '\n' '|')"
  fi
}

# xdotool search, asked again while windows vanish under it: it lists the windows, then reads
# each one's name, and when one is destroyed in between it ends with an X error (BadWindow) and
# no answer at all. GTK destroys windows of its own as a question closes, so an empty answer is
# taken for "no such window" only from a search that ended without an error. Prints the
# windows found, one a line; 1 when every search for 5 s ended in an error.
search_windows() {
  local out i
  for i in $(seq 100); do
    out=$(xdotool search "$@" 2>"$work/search.err")
    if ! grep -q 'X Error' "$work/search.err"; then
      [ -n "$out" ] && printf '%s\n' "$out"
      return 0
    fi
    sleep 0.05
  done
  return 1
}
find_window() {
  local wid i
  for i in $(seq 200); do
    wid=$(search_windows --onlyvisible --name "^$1\$" | head -n 1)
    [ -n "$wid" ] && echo "$wid" && return 0
    sleep 0.05
  done
  return 1
}
window_gone() {  # TITLE [TRIES]
  local i out
  for i in $(seq "${2:-100}"); do
    out=$(search_windows --onlyvisible --name "^$1\$") && [ -z "$out" ] && return 0
    sleep 0.05
  done
  return 1
}
# Sets geo_x geo_y geo_w geo_h from xwininfo.
geometry() {
  local info
  info=$(xwininfo -id "$1") || fail "xwininfo $1"
  geo_x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  geo_y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  geo_w=$(sed -n 's/.*Width: *//p' <<<"$info")
  geo_h=$(sed -n 's/.*Height: *//p' <<<"$info")
}
# Screenshot of a rectangle of the screen as raw RGB bytes.
shot() {
  import -window root -crop "$3x$4+$1+$2" +repage -depth 8 "ppm:$work/shot.ppm" 2>/dev/null ||
    fail "import failed"
  tail -c $(($3 * $4 * 3)) "$work/shot.ppm" >"$5"
}

key() { xdotool key --delay 20 "$@"; }

answer_question() {  # TITLE KEY
  local dialog
  dialog=$(find_window "$1") || fail "no dialog '$1'"
  xdotool mousemove --window "$dialog" 5 5 windowfocus --sync "$dialog"
  key "$2"
}
