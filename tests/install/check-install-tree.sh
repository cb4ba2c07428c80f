#!/usr/bin/env bash
# The install tree: `cmake --install` into a fresh folder, then the files desktops read are checked
# with the tools desktops use, and the installed viewer draws the sample body it finds in share/
# (nothing lies beside it there).
# Usage: check-install-tree.sh BUILD-DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() {
    echo "install tree: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/torsanel bin/torsanel-model \
    share/torsanel/Torsanel.TND share/torsanel/NodeTree.txt share/torsanel/Torsanel.html \
    share/torsanel/Help/index.html share/applications/torsanel.desktop share/mime/packages/torsanel.xml \
    share/man/man1/torsanel.1 share/man/man1/torsanel-model.1 share/icons/hicolor/scalable/apps/torsanel.svg; do
    [ -s "$prefix/$file" ] || fail "$file is missing or empty"
done
[ -x "$prefix/bin/torsanel" ] && [ -x "$prefix/bin/torsanel-model" ] || fail "the programs are not executable"

# The desktop entry as desktops read it, and the files it names.
desktop-file-validate "$prefix/share/applications/torsanel.desktop" || fail "the desktop entry is not valid"
grep -q '^Exec=torsanel %f$' "$prefix/share/applications/torsanel.desktop" || fail "the desktop entry passes no file"

# The MIME types: well-formed XML, and a database built from them knows both types.
xmllint --noout "$prefix/share/mime/packages/torsanel.xml" "$prefix/share/icons/hicolor/scalable/apps/torsanel.svg" ||
    fail "MIME types or SVG icon are not well-formed XML"
XDG_DATA_DIRS="$prefix/share" update-mime-database "$prefix/share/mime" 2>"$prefix/mime.log" || fail "update-mime-database: $(cat "$prefix/mime.log")"
[ ! -s "$prefix/mime.log" ] || fail "update-mime-database warned: $(cat "$prefix/mime.log")"
for type in x-torsanel-view x-torsanel-visibility-set; do
    [ -f "$prefix/share/mime/application/$type.xml" ] || fail "the MIME database lacks application/$type"
    grep -q "application/$type" "$prefix/share/applications/torsanel.desktop" || fail "the entry does not open $type"
done

# The icon at each size, as big as its folder says (a PNG file's width and height: bytes 17 to 24).
for size in 16 22 24 32 48 64 128 256 512; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/torsanel.png"
    [ -f "$png" ] || fail "no ${size}x${size} icon"
    read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$png")
    width=$(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4))
    height=$(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4))
    [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "the ${size}x${size} icon is ${width}x${height}"
done

# The man pages format without a warning.
for page in torsanel torsanel-model; do
    warnings=$(groff -man -z -ww "$prefix/share/man/man1/$page.1" 2>&1)
    [ -z "$warnings" ] || fail "man page $page: $warnings"
done

# The installed programs run from there: the viewer on the sample body in share/torsanel.
"$prefix/bin/torsanel-model" check "$prefix/share/torsanel/Torsanel.TND" >/dev/null || fail "the installed sample body is not sound"
version=$("$prefix/bin/torsanel" --version) || fail "the installed viewer does not start"
[[ "$version" == Torsanel* ]] || fail "torsanel --version says: $version"
"$prefix/bin/torsanel" --no-settings --picture "$prefix/picture.png" --size 160x120 ||
    fail "the installed viewer drew no picture of the installed sample body"
[ -s "$prefix/picture.png" ] || fail "the installed viewer wrote no picture"
echo "install tree: every file in place and valid"
