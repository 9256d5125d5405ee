#!/usr/bin/env bash
# The launcher numplace-play on awkward folders, links and environments, under each POSIX shell
# at hand (dash is /bin/sh on Debian). It runs from a prefix of its own whose numplace is a
# stand-in that writes the folder it was started in and its arguments to a file of the test's,
# and a line of trace to standard output, so every case shows where the program would have run
# on what, what the folder's problem.txt became, where the trace went and what the launcher said.
#   launcher_test.sh LAUNCHER BIN_TO_DATA SAMPLE
# LAUNCHER is the configured script, BIN_TO_DATA the data folder relative to the programs' one.
set -uo pipefail
launcher=$1 bin_to_data=$2 sample=$3
tmp=$(cd "$(mktemp -d)" && pwd -P)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

bin=$tmp/prefix/bin
mkdir -p "$bin" "$bin/$bin_to_data/numplace/sample"
cp "$launcher" "$bin/numplace-play"
cp "$sample" "$bin/$bin_to_data/numplace/sample/problem.txt"
cat >"$bin/numplace" <<EOF
#!/bin/sh
{
  printf 'started in %s with %d arguments\n' "\$(pwd -P)" \$#
  [ \$# -eq 0 ] || printf '%s\n' "\$@"
} >"$tmp/out"
echo "a step of the trace"
EOF
chmod +x "$bin/numplace-play" "$bin/numplace"

shells=
for shell in dash bash; do
  command -v $shell >/dev/null && shells="$shells $shell"
done
case $shells in *dash*) ;; *) echo "note: no dash; the launcher is run by bash only" ;; esac

trim() { local s=${1#"${1%%[![:space:]]*}"}; printf '%s' "${s%"${s##*[![:space:]]}"}"; }

# Each case runs in a fresh tree: home/ is HOME, work/ the working directory, old/ OLDPWD,
# elsewhere/ a folder outside the play folder that links may point into.
run=$tmp/run
setup() {  # what, folder: makes what the case starts from, under $run
  link_text='' target='' target_content=''
  case $1 in
  -) ;;
  user) mkdir -p "$run/$2" && echo "1 2 3" >"$run/$2/problem.txt" ;;
  dangling) link_text=missing.txt target=$run/$2/missing.txt ;;
  planted) link_text=$run/elsewhere/planted.txt target=$link_text ;;
  linked) link_text=../../elsewhere/mine.txt target=$run/elsewhere/mine.txt target_content="4 5 6" ;;
  loop) link_text=problem.txt target=$run/$2/problem.txt ;;
  cdpath) mkdir -p "$run/cdpath/sub" ;;
  dotdot) mkdir -p "$run/elsewhere/inner" && ln -s ../elsewhere/inner "$run/work/in" ;;
  gone) ln -s ../nowhere "$run/work/gone" ;;
  file) touch "$run/work/file" ;;
  *) fail "unknown setup $1" ;;
  esac
  if [ -n "$link_text" ]; then
    mkdir -p "$run/$2"
    [ -z "$target_content" ] || echo "$target_content" >"$target"
    ln -s "$link_text" "$run/$2/problem.txt"
  fi
}

check_problem() {  # case, folder, what problem.txt should be
  local p=$run/$2/problem.txt
  case $3 in
  -) ;;
  sample) [ -f "$p" ] && [ ! -L "$p" ] && cmp -s "$sample" "$p" || fail "$1: $2/problem.txt is not the sample" ;;
  user) [ "$(cat "$p" 2>&1)" = "1 2 3" ] || fail "$1: the user's problem.txt was replaced" ;;
  link)
    [ -L "$p" ] && [ "$(readlink "$p")" = "$link_text" ] || fail "$1: the link problem.txt was replaced"
    if [ -n "$target_content" ]; then
      [ "$(cat "$target")" = "$target_content" ] || fail "$1: the linked file was replaced"
    elif [ "$target" != "$p" ] && { [ -e "$target" ] || [ -L "$target" ]; }; then
      fail "$1: a file was made through the link, at ${target#"$run"/}"
    fi
    ;;
  *) fail "$1: unknown problem.txt check $3" ;;
  esac
}

# what | argument (none when empty) | environment | setup | status | started in (- for not at all),
# relative to the tree | problem.txt there | a word standard error holds (- for nothing at all)
while IFS='|' read -r what arg environment made status folder problem says; do
  what=$(trim "$what") arg=$(trim "$arg") environment=$(trim "$environment") made=$(trim "$made")
  status=$(trim "$status") folder=$(trim "$folder") problem=$(trim "$problem") says=$(trim "$says")
  [ -z "$what" ] || [ "${what:0:1}" = "#" ] && continue
  for shell in $shells; do
    case="$what ($shell)"
    rm -rf "$run"
    mkdir -p "$run/home" "$run/work" "$run/old" "$run/elsewhere"
    setup "$made" "$folder"
    # shellcheck disable=SC2086 # the environment column is a list of words
    rm -f "$tmp/out"
    (cd "$run/work" && env -u XDG_DATA_HOME -u XDG_STATE_HOME -u CDPATH -u POSIXLY_CORRECT \
      HOME="$run/home" OLDPWD="$run/old" $environment "$shell" "$bin/numplace-play" ${arg:+"$arg"} \
      >"$tmp/stdout" 2>"$tmp/err")
    rc=$?
    [ "$rc" -eq "$status" ] || fail "$case: status $rc, not $status: $(cat "$tmp/err")"
    if [ "$folder" = - ] || [ "$status" -ne 0 ]; then
      [ -s "$tmp/out" ] && fail "$case: started: $(cat "$tmp/out")"
    else
      # The folder's problem.txt is passed on when it leads to a file (not empty).
      expected="started in $(cd "$run/$folder" 2>/dev/null && pwd -P) with 0 arguments"
      [ -s "$run/$folder/problem.txt" ] && expected="${expected/0 arguments/1 arguments}
problem.txt"
      [ "$(cat "$tmp/out")" = "$expected" ] ||
        fail "$case: '$(cat "$tmp/out")', not started in $folder on its problem"
      check_problem "$case" "$folder" "$problem"
      # Standard output is no terminal here: the trace goes to the log.
      [ "$(cat "$run/home/.local/state/numplace/trace.log" 2>&1)" = "a step of the trace" ] ||
        fail "$case: the trace is not in the log"
      [ -s "$tmp/stdout" ] && fail "$case: the trace went to standard output"
    fi
    if [ "$says" = - ]; then
      [ -s "$tmp/err" ] && fail "$case: said $(cat "$tmp/err")"
    else
      grep -q -- "^numplace-play: .*$says" "$tmp/err" ||
        fail "$case: standard error does not say '$says': $(cat "$tmp/err")"
    fi
    [ -z "$(ls -A "$run/old")" ] || fail "$case: something was put in OLDPWD: $(ls -A "$run/old")"
    [ ! -e "$run/nowhere" ] || fail "$case: a dangling link's folder was made"
  done
done <<TABLE
default                    |       |                              | -        | 0 | home/.local/share/numplace | sample | -
XDG_DATA_HOME              |       | XDG_DATA_HOME=$run/home/data | -        | 0 | home/data/numplace         | sample | -
relative XDG_DATA_HOME     |       | XDG_DATA_HOME=data           | -        | 0 | home/.local/share/numplace | sample | -
XDG_DATA_HOME only a dot   |       | XDG_DATA_HOME=.              | -        | 0 | home/.local/share/numplace | sample | -
user's problem             |       |                              | user     | 0 | home/.local/share/numplace | user   | -
folder named -rf           | -rf   |                              | -        | 0 | work/-rf                   | sample | -
folder named --            | --    |                              | -        | 0 | work/--                    | sample | -
folder named -             | -     |                              | -        | 0 | work/-                     | sample | -
folder named -P            | -P    |                              | -        | 0 | work/-P                    | sample | -
folder with a space        | a b   |                              | -        | 0 | work/a b                   | sample | -
absolute folder            | $run/home/my puzzles |               | -        | 0 | home/my puzzles            | sample | -
relative folder, CDPATH    | sub   | CDPATH=$run/cdpath           | cdpath   | 0 | work/sub                   | sample | -
the folder made is entered | in/.. |                              | dotdot   | 0 | elsewhere                  | sample | -
dangling problem.txt       | p     |                              | dangling | 0 | work/p                     | link   | problem.txt
dangling, POSIXLY_CORRECT  | p     | POSIXLY_CORRECT=1            | dangling | 0 | work/p                     | link   | problem.txt
link to another folder     | p     | POSIXLY_CORRECT=1            | planted  | 0 | work/p                     | link   | problem.txt
link to the user's file    | p     |                              | linked   | 0 | work/p                     | link   | -
link to itself             | p     |                              | loop     | 0 | work/p                     | link   | problem.txt
folder a dangling link     | gone  |                              | gone     | 2 | -                          | -      | not a folder
folder a file              | file  |                              | file     | 2 | -                          | -      | not a folder
TABLE

# A problem file (not empty) is passed on, named from the root, and the program starts in the
# default folder; an empty file is still no folder (the table above).
for shell in $shells; do
  for name in puzzle.txt -rf "my puzzle"; do
    rm -rf "$run"
    mkdir -p "$run/home" "$run/work"
    echo "1 2 3" >"$run/work/$name"
    (cd "$run/work" && env -u XDG_DATA_HOME HOME="$run/home" "$shell" "$bin/numplace-play" "$name" \
      >"$tmp/stdout" 2>"$tmp/err")
    rc=$?
    expected="started in $run/home/.local/share/numplace with 1 arguments
$run/work/$name"
    [ "$rc" -eq 0 ] && [ "$(cat "$tmp/out")" = "$expected" ] ||
      fail "file $name ($shell): status $rc, '$(cat "$tmp/out")' $(cat "$tmp/err")"
  done
done

# An empty problem.txt is not passed on: the program starts as without one.
rm -rf "$run"
mkdir -p "$run/home/.local/share/numplace"
: >"$run/home/.local/share/numplace/problem.txt"
(cd "$run/home" && env -u XDG_DATA_HOME -u XDG_STATE_HOME HOME="$run/home" sh "$bin/numplace-play" \
  >/dev/null 2>"$tmp/err")
[ "$(cat "$tmp/out")" = "started in $run/home/.local/share/numplace with 0 arguments" ] ||
  fail "empty problem.txt: '$(cat "$tmp/out")' $(cat "$tmp/err")"

# Where the trace goes: the log under XDG_STATE_HOME when it names a folder from the root, begun
# anew over an old one; standard output when it is a terminal (under script's pseudo-terminal),
# or when the log cannot be written, which the launcher says.
# what | environment | terminal (yes/no) | the log | a word standard error holds (- for nothing)
while IFS='|' read -r what environment terminal log says; do
  what=$(trim "$what") environment=$(trim "$environment") terminal=$(trim "$terminal")
  log=$(trim "$log") says=$(trim "$says")
  for shell in $shells; do
    case="$what ($shell)"
    rm -rf "$run"
    mkdir -p "$run/home/.local/state/numplace" "$run/state/numplace"
    echo "an old trace" >"$run/home/.local/state/numplace/trace.log"
    echo "an old trace" >"$run/state/numplace/trace.log"
    touch "$run/file"
    command="cd '$run/home' && env -u XDG_DATA_HOME -u XDG_STATE_HOME HOME='$run/home' $environment \
      $shell '$bin/numplace-play' 2>'$tmp/err'"
    if [ "$terminal" = yes ]; then
      script -qec "$command" /dev/null >"$tmp/stdout" </dev/null
    else
      sh -c "$command" >"$tmp/stdout" </dev/null
    fi
    rc=$?
    [ "$rc" -eq 0 ] || fail "$case: status $rc: $(cat "$tmp/err")"
    grep -q "^started in $run/home/.local/share/numplace with 1 arguments" "$tmp/out" ||
      fail "$case: not started: $(cat "$tmp/out" 2>&1)"
    if [ "$log" = - ]; then
      grep -q "a step of the trace" "$tmp/stdout" || fail "$case: the trace is not on standard output"
      for old in "$run/home/.local/state/numplace/trace.log" "$run/state/numplace/trace.log"; do
        [ "$(cat "$old")" = "an old trace" ] || fail "$case: ${old#"$run"/} was written"
      done
    else
      [ "$(cat "$run/$log" 2>&1)" = "a step of the trace" ] || fail "$case: $log: $(cat "$run/$log" 2>&1)"
      [ -s "$tmp/stdout" ] && fail "$case: the trace went to standard output too"
    fi
    if [ "$says" = - ]; then
      [ -s "$tmp/err" ] && fail "$case: said $(cat "$tmp/err")"
    else
      grep -q -- "^numplace-play: .*$says" "$tmp/err" ||
        fail "$case: standard error does not say '$says': $(cat "$tmp/err")"
    fi
  done
done <<TABLE
no terminal              |                               | no  | home/.local/state/numplace/trace.log | -
XDG_STATE_HOME           | XDG_STATE_HOME=$run/state     | no  | state/numplace/trace.log             | -
relative XDG_STATE_HOME  | XDG_STATE_HOME=state          | no  | home/.local/state/numplace/trace.log | -
a terminal               |                               | yes | -                                    | -
a terminal, XDG set      | XDG_STATE_HOME=$run/state     | yes | -                                    | -
state folder unwritable  | XDG_STATE_HOME=$run/file      | no  | -                                    | cannot write
TABLE

[ $failures -eq 0 ] && echo "launcher: all checks passed"
[ $failures -eq 0 ]
