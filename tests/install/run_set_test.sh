#!/usr/bin/env bash
# What scripts/run builds must configure without the packages that only testing needs: the
# sources configured as scripts/run does (tests and benchmarks off) in a temporary folder, with
# CMake forbidden to find GoogleTest, Google Benchmark and Python. CMake then tells that none of
# them was looked for, and no test was set up.
#   run_set_test.sh CMAKE SOURCE_DIR
set -uo pipefail
cmake=$1 source=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$cmake" -S "$source" -B "$tmp/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUMPLACE_TESTS=OFF \
  -DNUMPLACE_BENCHMARKS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON \
  >"$tmp/configure.log" 2>&1 || { cat "$tmp/configure.log"; fail "configuring without the test packages"; }
# A finder that was run would have used its variable; CMake lists those that no code read.
for package in GTest benchmark Python3; do
  grep -A6 'Manually-specified variables were not used' "$tmp/configure.log" |
    grep -q "CMAKE_DISABLE_FIND_PACKAGE_$package" || fail "$package was looked for with the tests off"
done
[ -e "$tmp/build/CTestTestfile.cmake" ] && fail "tests were set up with NUMPLACE_TESTS off"
grep -q '^numplace:' "$tmp/build/Makefile" 2>/dev/null || fail "no target numplace to build"

[ $failures -eq 0 ] && echo "run_set: all checks passed"
[ $failures -eq 0 ]
