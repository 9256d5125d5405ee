#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks what lands there: exactly the files
# expected, programs that run from their new place, a valid desktop entry, manual pages that
# render without warnings and name every option of --help, and the launcher that starts the
# program in a folder of the user's own without ever replacing the user's problem.
#   install_test.sh CMAKE BUILD_DIR VERSION SAMPLE
set -uo pipefail
cmake=$1 build=$2 version=$3 sample=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

root=$tmp/root
usr=$root/usr
DESTDIR=$root "$cmake" --install "$build" --prefix /usr >"$tmp/install.log" 2>&1 ||
  { cat "$tmp/install.log"; echo "FAIL: cmake --install"; exit 1; }

expected="bin/numplace
bin/numplace-play
bin/numplace-steps
share/applications/numplace.desktop
share/doc/numplace/changelog.gz
share/doc/numplace/copyright
share/icons/hicolor/16x16/apps/numplace.png
share/icons/hicolor/24x24/apps/numplace.png
share/icons/hicolor/32x32/apps/numplace.png
share/icons/hicolor/48x48/apps/numplace.png
share/icons/hicolor/scalable/apps/numplace.svg
share/man/man1/numplace-play.1.gz
share/man/man1/numplace-steps.1.gz
share/man/man1/numplace.1.gz
share/metainfo/org.numplace.numplace.metainfo.xml
share/numplace/sample/problem.txt"
installed=$(cd "$usr" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
[ "$(cd "$root" && ls)" = usr ] || fail "files outside the prefix: $(cd "$root" && ls)"
[ "$installed" = "$expected" ] ||
  fail "installed files differ from the expected ones:$(diff <(echo "$expected") <(echo "$installed"))"
for p in numplace numplace-play numplace-steps; do
  [ -x "$usr/bin/$p" ] || fail "bin/$p is not executable"
done
[ "$(readlink "$usr/share/man/man1/numplace-play.1.gz")" = numplace.1.gz ] ||
  fail "numplace-play.1.gz is not a link to numplace.1.gz"
cmp -s "$sample" "$usr/share/numplace/sample/problem.txt" || fail "share/numplace/sample/problem.txt is not the sample"
# Each icon is a PNG of its size.
for size in 16 24 32 48; do
  png=$usr/share/icons/hicolor/${size}x$size/apps/numplace.png
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$png is no PNG"
  [ "$(od -An -tu1 -j16 -N8 "$png" | tr -s ' ' | sed 's/^ //')" = "0 0 0 $size 0 0 0 $size" ] ||
    fail "the ${size}x$size icon is not $size pixels square"
done

# The driver from its installed place, on the installed sample.
out=$("$usr/bin/numplace-steps" --version) || fail "numplace-steps --version failed"
[ "$out" = "numplace-steps $version" ] || fail "numplace-steps --version printed '$out'"
"$usr/bin/numplace-steps" "$usr/share/numplace/sample/problem.txt" >"$tmp/trace" 2>&1
rc=$?
{ [ $rc -eq 0 ] || [ $rc -eq 1 ]; } && grep -qE '解けました|解けません' "$tmp/trace" ||
  fail "numplace-steps on the installed sample: status $rc, $(tail -n 2 "$tmp/trace")"

# The desktop entry: what the menus need, pointing at what was installed.
desktop=$usr/share/applications/numplace.desktop
if command -v desktop-file-validate >/dev/null; then
  msg=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $msg"
  [ -z "$msg" ] || fail "desktop-file-validate warns: $msg"
else
  echo "note: no desktop-file-validate; only the keys are checked"
fi
key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(sed -n 1p "$desktop")" = "[Desktop Entry]" ] || fail "the desktop entry does not start with its group"
for k in 'Name' 'Name\[ja\]' 'Comment' 'Comment\[ja\]'; do
  [ -n "$(key "$k")" ] || fail "the desktop entry has no $k"
done
[ "$(key Type)" = Application ] || fail "Type is '$(key Type)'"
[ "$(key Categories)" = "Game;LogicGame;" ] || fail "Categories is '$(key Categories)'"
exec_program=$(key Exec | cut -d' ' -f1)
[ -n "$exec_program" ] && [ -x "$usr/bin/$exec_program" ] || fail "Exec names '$exec_program', which is not installed"
[ -f "$usr/share/icons/hicolor/scalable/apps/$(key Icon).svg" ] || fail "Icon names '$(key Icon)', which is not installed"
grep -qP '[^\x00-\x7f]' <(key 'Name\[ja\]') || fail "Name[ja] holds no Japanese"

# The manual pages render without a warning; the driver's names every option of its --help.
# Plain text (no bold by overstriking), no hyphenation, long lines: words stay whole for grep.
render() { gzip -dc "$1" | groff -man -Tutf8 -ww -P-cbou -rHY=0 -rLL=150n 2>"$tmp/groff.err"; }
if command -v groff >/dev/null; then
  for page in numplace numplace-steps; do
    render "$usr/share/man/man1/$page.1.gz" >"$tmp/$page.txt"
    [ -s "$tmp/groff.err" ] && fail "$page.1 renders with warnings: $(cat "$tmp/groff.err")"
    grep -q '^SYNOPSIS' "$tmp/$page.txt" || fail "$page.1 has no SYNOPSIS"
    grep -q '@' "$tmp/$page.txt" && fail "$page.1 holds an unreplaced @VARIABLE@"
  done
  for option in $("$usr/bin/numplace-steps" --help | grep -oE -- '--[a-z]+' | sort -u); do
    grep -qF -- "$option" "$tmp/numplace-steps.txt" || fail "numplace-steps.1 does not name $option"
  done
  grep -qF /usr/share/numplace/sample/problem.txt "$tmp/numplace-steps.txt" ||
    fail "numplace-steps.1 does not give the sample's installed place"
  if command -v man >/dev/null; then
    MANWIDTH=80 man -l "$usr/share/man/man1/numplace-steps.1.gz" 2>&1 | grep -q 'numplace-steps' ||
      fail "man -l does not show numplace-steps.1"
  fi
else
  echo "note: no groff; the manual pages are not rendered"
fi

# The launcher, without a display: numplace starts in the folder, says there is no display and
# ends with status 1; the folder has the sample problem, or the user's own problem untouched.
play() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME="$tmp/home" NUMPLACE_BACKEND=gtk "$@" \
    "$usr/bin/numplace-play" ${folder:+"$folder"} >"$tmp/play.out" 2>&1
}
check_started() {  # what, rc
  [ "$2" -eq 1 ] && grep -qE 'display|backend' "$tmp/play.out" ||
    fail "$1: numplace-play ended with status $2: $(cat "$tmp/play.out")"
}
while read -r what folder where xdg; do
  [ "$folder" = - ] && folder=
  [ "$xdg" = - ] && xdg=
  rm -rf "$tmp/home"
  mkdir -p "$tmp/home"
  play ${xdg:+XDG_DATA_HOME=$tmp/home/$xdg}
  check_started "$what" $?
  cmp -s "$sample" "$tmp/home/$where/problem.txt" || fail "$what: no sample problem in $where"
  echo "1 2 3" >"$tmp/home/$where/problem.txt"
  play ${xdg:+XDG_DATA_HOME=$tmp/home/$xdg}
  check_started "$what, again" $?
  [ "$(cat "$tmp/home/$where/problem.txt")" = "1 2 3" ] || fail "$what: the user's problem.txt was replaced"
done <<TABLE
default    -                    .local/share/numplace  -
xdg        -                    data/numplace          data
folder     $tmp/home/my/puzzles my/puzzles             -
TABLE
folder=$tmp/home/file
touch "$folder"
play
[ $? -eq 2 ] || fail "numplace-play on a file: status is not 2"

# Installing, installing again (an upgrade) and removing by the install manifest under the
# prefix ~/.local, whose share/numplace is the launcher's play folder: the user's problem and
# result there stay byte for byte, and the manifest names nothing of theirs.
home=$tmp/user
prefix=$home/.local
folder=$prefix/share/numplace
mkdir -p "$folder"
printf '%s\n' "000000001 the user's own problem" >"$folder/problem.txt"
printf '%s\n' "the user's own result" >"$folder/result.txt"
cp "$folder/problem.txt" "$tmp/user-problem"
cp "$folder/result.txt" "$tmp/user-result"
kept() {  # when
  cmp -s "$tmp/user-problem" "$folder/problem.txt" || fail "$1: the user's problem.txt changed"
  cmp -s "$tmp/user-result" "$folder/result.txt" || fail "$1: the user's result.txt changed"
}
for round in install upgrade; do
  "$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 ||
    { cat "$tmp/install.log"; fail "cmake --install --prefix $prefix ($round)"; }
  cp "$build/install_manifest.txt" "$tmp/manifest"
  kept "$round"
  grep -qxF -e "$folder/problem.txt" -e "$folder/result.txt" "$tmp/manifest" &&
    fail "$round: the install manifest lists the user's files"
done
[ -f "$folder/sample/problem.txt" ] || fail "no sample under $folder/sample"
# The launcher from there, on its default folder: the user's problem stays, and is not the sample.
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME="$home" NUMPLACE_BACKEND=gtk \
  "$prefix/bin/numplace-play" >"$tmp/play.out" 2>&1
kept "numplace-play"
# Removing, as the README says.
xargs -d '\n' rm -f -- <"$tmp/manifest"
kept "removal"
while read -r f; do
  [ -e "$f" ] && fail "removal left $f"
done <"$tmp/manifest"
[ "$(cd "$folder" && ls)" = "problem.txt
result.txt
sample" ] || fail "the play folder holds after removal: $(ls "$folder")"

[ $failures -eq 0 ] && echo "install: all checks passed"
[ $failures -eq 0 ]
