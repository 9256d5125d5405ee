#!/usr/bin/env bash
# Installs the development component of the build under a temporary prefix and checks what lands
# there, then builds examples/demo.cpp against it as a program outside the tree would: through
# find_package(pictora) in a CMake project of its own, and with pkg-config's flags alone.
#   installed_test.sh CMAKE BUILD_DIR DEMO_SOURCE CXX BUILD_TYPE
set -uo pipefail
cmake=$1 build=$2 demo=$3 cxx=$4 build_type=$5
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
. "$(dirname "$0")/demo_checks.sh"

prefix=$tmp/prefix
"$cmake" --install "$build" --component development --prefix "$prefix" >"$tmp/install.log" 2>&1 ||
  { cat "$tmp/install.log"; echo "FAIL: cmake --install --component development"; exit 1; }

# Exactly the header, the libraries, the CMake package and pictora.pc; nothing of the programs.
libdir=$(cd "$prefix" && ls -d lib*/pkgconfig 2>/dev/null | head -1)
libdir=${libdir%/pkgconfig}
[ -n "$libdir" ] || { find "$prefix" | sort; echo "FAIL: no pkgconfig folder"; exit 1; }
got=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
expected=$(sort <<LIST
include/pictora/pictora.h
$libdir/cmake/pictora/pictoraConfig.cmake
$libdir/cmake/pictora/pictoraConfigVersion.cmake
$libdir/cmake/pictora/pictoraTargets.cmake
$(cd "$prefix" && ls $libdir/cmake/pictora/pictoraTargets-*.cmake)
$libdir/pkgconfig/pictora.pc
$libdir/pictora/libdraw.a
$libdir/pictora/libpictora_entry.a
$libdir/pictora/libport.a
$libdir/pictora/libruntime.a
$libdir/pictora/libwin32_backends.a
$libdir/pictora/libwin32_codec.a
$libdir/pictora/libwin32_gdi.a
$libdir/pictora/libwin32_kernel.a
$libdir/pictora/libwin32_stdout.a
$libdir/pictora/libwin32_text.a
$libdir/pictora/libwin32_user.a
LIST
)
[ "$got" = "$expected" ] || fail "installed files differ:
$(diff <(echo "$expected") <(echo "$got"))"
# The package names no folder of the tree or of this build: it holds wherever it was installed.
if grep -rlF -e "$build" -e "$(dirname "$(dirname "$demo")")" "$prefix/$libdir/cmake" "$prefix/$libdir/pkgconfig"; then
  fail "the package names the source or build folder"
fi

# A project of its own with find_package, from a copy of the demo.
mkdir -p "$tmp/outside"
cp "$demo" "$tmp/outside/demo.cpp"
cat >"$tmp/outside/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(outside CXX)
find_package(pictora 1.0 REQUIRED)
add_executable(demo demo.cpp)
target_link_libraries(demo PRIVATE pictora::pictora)
CMAKE
if "$cmake" -S "$tmp/outside" -B "$tmp/outside-build" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE="$build_type" >"$tmp/configure.log" 2>&1 &&
  "$cmake" --build "$tmp/outside-build" >"$tmp/build.log" 2>&1; then
  check_demo find_package "$tmp/outside-build/demo"
else
  cat "$tmp/configure.log" "$tmp/build.log"
  fail "find_package(pictora): the demo did not configure and build"
fi

# pkg-config's flags alone, in the order a makefile gives them.
if command -v pkg-config >/dev/null; then
  if flags=$(PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig pkg-config --cflags --libs pictora 2>"$tmp/pc.err"); then
    # shellcheck disable=SC2086
    "$cxx" -std=c++17 -o "$tmp/demo-pc" "$tmp/outside/demo.cpp" $flags >"$tmp/pc.log" 2>&1 ||
      { cat "$tmp/pc.log"; fail "pkg-config: the demo did not build"; }
    check_demo pkg-config "$tmp/demo-pc"
  else
    cat "$tmp/pc.err"
    fail "pkg-config does not read pictora.pc"
  fi
else
  echo "no pkg-config: pictora.pc is not tried"
fi

[ $failures = 0 ] && echo "PASS" || exit 1
