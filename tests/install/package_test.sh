#!/usr/bin/env bash
# Builds the Debian package with CPack and inspects it: its fields and dependencies (dpkg-deb -I), its files
# (dpkg-deb -c: the install under /usr and nothing else), and the program unpacked from it, which runs from
# another working folder on the packaged data and draws what the build tree's program draws.
set -euo pipefail

build=$(realpath "${1:?usage: package_test.sh BUILD_DIR SOURCE_DIR VERSION}")
source_dir=$(realpath "${2:?usage: package_test.sh BUILD_DIR SOURCE_DIR VERSION}")
version=${3:?usage: package_test.sh BUILD_DIR SOURCE_DIR VERSION}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/installed.sh"
for tool in cpack dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || fail "'$tool' is not installed (scripts/deps test installs it)"
done

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$work/out/orvane_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { ls -R "$work/out" >&2; fail "no $(basename "$deb")"; }

dpkg-deb -I "$deb" >"$work/info"
field() { sed -n "s/^ $1: //p" "$work/info"; }
[ "$(field Package)" = orvane ] || fail "package name '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "version '$(field Version)', expected $version"
[ "$(field Section)" = games ] || fail "section '$(field Section)'"
# The libraries that the program links, found by dpkg-shlibdeps, and the fonts and certificates it reads.
depends=$(field Depends)
for package in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libcairo2 libpango-1.0-0 libcurl4 libpng16-16 \
    fonts-comfortaa fonts-dejavu-core fonts-noto-cjk fonts-thai-tlwg ca-certificates; do
    grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "the package does not depend on $package: $depends"
done

# The files (folders end in /), each after its mode, owner, size, date and time.
dpkg-deb -c "$deb" | sed -E 's/^(\S+\s+){5}//' | grep -v '/$' >"$work/listed"
if grep -v '^\./usr/' "$work/listed" >&2; then fail "the package holds files outside /usr"; fi
same_files "the packaged files" <(sed 's|^\./usr/||' "$work/listed") <(expected_files "$source_dir")

dpkg-deb -x "$deb" "$work/root"
same_picture_as_build "$work/root/usr/bin/orvane" "$work/root/usr/share/orvane" "$build/main/orvane"
no_tree_paths "$work/root/usr/bin/orvane" "$source_dir" "$build"

echo "package test passed"
