#!/usr/bin/env bash
# The tree as a subproject: a small outside project, written into a temporary folder, adds it
# with add_subdirectory and builds examples/demo.cpp against pictora::pictora. Checks that the
# tree keeps its compiler options and its programs to itself, leaves its tests and benchmarks
# out unless asked, and configures them from the outside project when asked.
#   subproject_test.sh CMAKE SOURCE_DIR CXX BUILD_TYPE SANITIZE GTK BENCHMARKS
set -uo pipefail
cmake=$1 source=$2 cxx=$3 build_type=$4 sanitize=$5 gtk=$6 benchmarks=$7
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
. "$(dirname "$0")/demo_checks.sh"

outside=$tmp/outside
build=$tmp/build
mkdir -p "$outside"
echo 'int plain_function() { return 1; }' >"$outside/plain.cpp"
cat >"$outside/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(outside CXX)
add_subdirectory("$source" numplace)
add_executable(outside_demo "$source/examples/demo.cpp")
target_link_libraries(outside_demo PRIVATE pictora::pictora)
# A target of the outside project that has nothing to do with the runtime.
add_library(outside_plain STATIC plain.cpp)
file(GENERATE OUTPUT programs.txt CONTENT "\$<TARGET_FILE:numplace-steps>\n\$<TARGET_FILE:outside_demo>\n")
CMAKE

configure() {  # configure BUILD_DIR [options]
  local dir=$1
  shift
  "$cmake" -S "$outside" -B "$dir" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE="$build_type" \
    -DNUMPLACE_SANITIZE="$sanitize" -DNUMPLACE_GTK="$gtk" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "$@" \
    >"$dir.log" 2>&1 || { cat "$dir.log"; return 1; }
}

configure "$build" || { echo "FAIL: the outside project does not configure"; exit 1; }

# No tests or benchmarks unless asked.
targets=$("$cmake" --build "$build" --target help 2>&1)
for target in board_tests runtime_tests bench-solver; do
  grep -qw "$target" <<<"$targets" && fail "$target is built in a subproject that did not ask for tests"
done
[ -f "$build/CTestTestfile.cmake" ] || [ -f "$build/numplace/CTestTestfile.cmake" ] &&
  fail "a subproject that did not ask for tests registers tests"

# The compiler options: the tree's warnings stay in its folders; the character sets come with
# pictora::pictora, to the program on pictora.h and to nothing else.
commands=$build/compile_commands.json
command_of() { grep -F "\"command\"" "$commands" | grep -F -- "$1" | head -1; }
plain=$(command_of /outside_plain.dir/)
demo=$(command_of /outside_demo.dir/)
tree=$(command_of /runtime.dir/window.cpp)
[ -n "$plain" ] && [ -n "$demo" ] && [ -n "$tree" ] || fail "compile commands not found in $commands"
case $plain in *-fexec-charset* | *-Wall*) fail "the tree's options reach the outside project's own target: $plain" ;; esac
case $demo in *-Wall*) fail "the tree's warnings reach the outside program on pictora.h: $demo" ;; esac
case $demo in *-fexec-charset=CP932*) ;; *) fail "the outside program on pictora.h gets no CP932 literals: $demo" ;; esac
case $tree in *-Wall*-fexec-charset=CP932*) ;; *) fail "the tree's own options are lost: $tree" ;; esac

# The tree's programs stay in its own build folder; the outside project's land where it says.
{ read -r steps && read -r own; } <"$build/programs.txt"
[ "$(dirname "$steps")" = "$build/numplace" ] || fail "numplace-steps goes to $steps"
[ "$(dirname "$own")" = "$build" ] || fail "the outside program goes to $own"

if "$cmake" --build "$build" --target outside_demo outside_plain -j4 >"$tmp/build.log" 2>&1; then
  check_demo subproject "$own"
else
  tail -40 "$tmp/build.log"
  fail "the outside program on pictora::pictora does not build"
fi

# Asked for, the tests (and the benchmarks, where this build has them) configure from the outside
# project too, their sources and fixtures found from the tree's own folder.
if configure "$tmp/with-tests" -DNUMPLACE_TESTS=ON -DNUMPLACE_BENCHMARKS="$benchmarks"; then
  grep -qw board_tests <<<"$("$cmake" --build "$tmp/with-tests" --target help 2>&1)" ||
    fail "NUMPLACE_TESTS=ON in a subproject gives no tests"
else
  fail "the subproject does not configure with its tests and benchmarks"
fi

[ $failures = 0 ] && echo "PASS" || exit 1
