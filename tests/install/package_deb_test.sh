#!/usr/bin/env bash
# Makes the Debian package of the build (cpack -G DEB) in a temporary folder and checks its
# control fields, that it depends on the libraries the programs link and on the font, and that
# what it holds sits under /usr with the places it names being those of /usr.
#   package_deb_test.sh CPACK BUILD_DIR VERSION
set -uo pipefail
cpack=$1 build=$2 version=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

(cd "$build" && "$cpack" -G DEB -B "$tmp/out") >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; echo "FAIL: cpack -G DEB"; exit 1; }
deb=$(ls "$tmp"/out/numplace_"$version"_*.deb 2>/dev/null)
[ -f "$deb" ] || { ls "$tmp/out"; echo "FAIL: no numplace_${version}_*.deb"; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = numplace ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Section)" = misc ] || fail "Section is '$(field Section)'"
maintainer=$(sed -n 's/^NUMPLACE_MAINTAINER:STRING=//p' "$build/CMakeCache.txt")
[ -n "$maintainer" ] && [ "$(field Maintainer)" = "$maintainer" ] ||
  fail "Maintainer is '$(field Maintainer)', not the setting NUMPLACE_MAINTAINER ('$maintainer')"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
echo "Depends: $depends"
# The programs carry the C++ runtime linked in, so none depends on libstdc++6.
expected=(fonts-ipafont-gothic libc6 libfreetype6 libfontconfig1)
if grep -q '^NUMPLACE_GTK:BOOL=ON' "$build/CMakeCache.txt"; then expected+=(libgtk-3-0); fi
names=$(sed 's/ ([^)]*)//g; s/, /\n/g' <<<"$depends")
for p in "${expected[@]}"; do
  grep -qxF "$p" <<<"$names" || fail "Depends has no $p"
done

dpkg-deb -x "$deb" "$tmp/root" || fail "dpkg-deb -x"
for f in bin/numplace bin/numplace-steps bin/numplace-play share/applications/numplace.desktop \
  share/icons/hicolor/scalable/apps/numplace.svg share/man/man1/numplace.1.gz \
  share/man/man1/numplace-steps.1.gz share/man/man1/numplace-play.1.gz \
  share/numplace/sample/problem.txt share/doc/numplace/copyright share/doc/numplace/changelog.gz \
  share/metainfo/org.numplace.numplace.metainfo.xml; do
  [ -f "$tmp/root/usr/$f" ] || fail "the package has no /usr/$f"
done
[ "$(ls "$tmp/root")" = usr ] || fail "the package holds more than /usr: $(ls "$tmp/root")"
gzip -dc "$tmp/root/usr/share/man/man1/numplace-steps.1.gz" | grep -qF /usr/share/numplace/sample/problem.txt ||
  fail "numplace-steps.1 in the package does not name /usr/share/numplace/sample/problem.txt"
# The changelog's latest entry is this version's.
top=$(gzip -dc "$tmp/root/usr/share/doc/numplace/changelog.gz" | head -n 1)
[ "$top" = "numplace ($version) unstable; urgency=medium" ] || fail "the changelog starts with '$top'"
out=$("$tmp/root/usr/bin/numplace-steps" --version) || fail "the packaged numplace-steps does not run"
[ "$out" = "numplace-steps $version" ] || fail "the packaged numplace-steps --version printed '$out'"

[ $failures -eq 0 ] && echo "package_deb: all checks passed"
[ $failures -eq 0 ]
