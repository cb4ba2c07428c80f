#!/usr/bin/env bash
# The Debian package CPack makes of the build tree: it holds the install tree under /usr, and its
# control file names the run-time packages (libraries found by dpkg-shlibdeps, Qt's window system
# plugin and Mesa's drivers) and no build-time one.
# Usage: check-package.sh BUILD-DIR
set -euo pipefail
build=$(cd "$1" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() {
    echo "package: $*" >&2
    exit 1
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 || fail "cpack failed: $(tail -n 20 "$out/cpack.log")"
deb=$(ls "$out"/torsanel_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "cpack wrote no torsanel_*.deb"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# One package name a line, versions and alternatives apart.
names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*//; s/[[:space:]]//g' | grep -v '^$')
for package in libqt6widgets6 libqt6openglwidgets6 libqt6gui6 libassimp5 libopengl0 libglu1-mesa libc6 libstdc++6 \
    qt6-qpa-plugins libgl1-mesa-dri; do
    grep -Fxq "$package" <<<"$names" || fail "Depends lacks $package"
done
if grep -q -- '-dev$' <<<"$names"; then
    fail "Depends names a build-time package"
fi

contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/torsanel ./usr/bin/torsanel-model ./usr/share/torsanel/Torsanel.TND \
    ./usr/share/applications/torsanel.desktop ./usr/share/mime/packages/torsanel.xml \
    ./usr/share/icons/hicolor/scalable/apps/torsanel.svg ./usr/share/man/man1/torsanel.1; do
    grep -q " $file\$" <<<"$contents" || fail "the package lacks $file"
done
echo "package: $(basename "$deb") holds the install tree and names its run-time packages"
