#!/usr/bin/env bash
# Makes the Debian package of the build (cpack -G DEB) and has Debian's checker and AppStream's
# judge it: lintian must report no error and no warning, and the package's metainfo file must
# pass appstreamcli validate (without the network, so that the result depends on the file only).
# Lintian's notes (I:) are printed for reading but do not fail the test; two stay: the programs'
# .comment section (the compiler's name, left by the strip that cpack runs), and the sample
# problem.txt taken for documentation by its name, which is data the launcher copies.
#   package_lint_test.sh CPACK BUILD_DIR VERSION LINTIAN APPSTREAMCLI
set -uo pipefail
cpack=$1 build=$2 version=$3 lintian=$4 appstreamcli=$5
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

(cd "$build" && "$cpack" -G DEB -B "$tmp/out") >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; echo "FAIL: cpack -G DEB"; exit 1; }
deb=$(ls "$tmp"/out/numplace_"$version"_*.deb 2>/dev/null)
[ -f "$deb" ] || { ls "$tmp/out"; echo "FAIL: no numplace_${version}_*.deb"; exit 1; }

# lintian exits with 0 also after warnings; its tags are what is judged. It refuses to run as
# root unless told that it may.
"$lintian" --allow-root --display-info "$deb" >"$tmp/lintian.out" 2>&1
rc=$?
cat "$tmp/lintian.out"
[ $rc -le 1 ] || fail "lintian could not check the package (status $rc)"
grep -E '^[EW]: ' "$tmp/lintian.out" >"$tmp/lintian.bad" &&
  fail "lintian reports $(wc -l <"$tmp/lintian.bad") errors or warnings"

dpkg-deb -x "$deb" "$tmp/root" || fail "dpkg-deb -x"
metainfo=$(ls "$tmp"/root/usr/share/metainfo/*.metainfo.xml 2>/dev/null)
if [ -f "$metainfo" ]; then
  "$appstreamcli" validate --no-net --pedantic "$metainfo" || fail "appstreamcli validate: $metainfo"
  id=$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$metainfo")
  [ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || fail "the metainfo file is not named after its id '$id'"
  launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
  [ -f "$tmp/root/usr/share/applications/$launchable" ] ||
    fail "the metainfo launches '$launchable', which the package does not hold"
else
  fail "the package has no metainfo file"
fi

[ $failures -eq 0 ] && echo "package_lint: all checks passed"
[ $failures -eq 0 ]
