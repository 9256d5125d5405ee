# Shared by the library tests: what an outside build of examples/demo.cpp must show.
#   check_demo NAME PROGRAM
# The program's literals are Shift-JIS, as pictora.h's functions take them ("Pictora デモ" in
# code page 932, not UTF-8), and it starts on the headless backend and is still running 2 s
# later (the demo runs until it is closed).
check_demo() {
  local name=$1 program=$2 status
  if [ ! -x "$program" ]; then
    fail "$name: no program $program"
    return
  fi
  LC_ALL=C grep -q $'Pictora \x83\x66\x83\x82' "$program" ||
    fail "$name: the demo's title is not in code page 932"
  NUMPLACE_BACKEND=headless timeout 2 "$program" >/dev/null 2>"$tmp/$name.err"
  status=$?
  [ $status = 124 ] || { cat "$tmp/$name.err"; fail "$name: the demo ended with $status, not still running"; }
}
