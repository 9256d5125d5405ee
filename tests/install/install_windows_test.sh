#!/usr/bin/env bash
# The Windows build installed into a temporary prefix, as its zip (cpack -G ZIP) holds it: the
# two programs and the sample problem side by side, nothing else.
#   install_windows_test.sh CMAKE BUILD_DIR SAMPLE
set -uo pipefail
cmake=$1 build=$2 sample=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$cmake" --install "$build" --prefix "$tmp/prefix" >"$tmp/install.log" 2>&1 ||
  { cat "$tmp/install.log"; echo "FAIL: cmake --install"; exit 1; }
installed=$(cd "$tmp/prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
expected="numplace-steps.exe
numplace.exe
problem.txt"
[ "$installed" = "$expected" ] || { echo "FAIL: installed files:"; diff <(echo "$expected") <(echo "$installed"); exit 1; }
cmp -s "$sample" "$tmp/prefix/problem.txt" || { echo "FAIL: problem.txt is not the sample"; exit 1; }
echo "install: all checks passed"
