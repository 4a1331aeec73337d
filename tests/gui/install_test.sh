#!/usr/bin/env bash
# `cmake --install` lays Orvanta out as a desktop program: the executable, its menu entry and
# its icons where desktops look for them, and the decoding program where the engine finds it.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

fail() {
    echo "FAILED: $*" >&2
    exit 1
}
[ -x "$prefix/bin/orvanta" ] || fail "bin/orvanta"
entry=$prefix/share/applications/orvanta.desktop
[ -f "$entry" ] || fail "share/applications/orvanta.desktop"
[ "$(identify -format '%wx%h' "$prefix/share/icons/hicolor/32x32/apps/orvanta.png")" = 32x32 ] || fail "32x32 icon"
[ "$(identify -format '%wx%h' "$prefix/share/icons/hicolor/128x128/apps/orvanta.png")" = 128x128 ] || fail "128x128 icon"
grep -qx 'Exec=orvanta' "$entry" || fail "Exec"
grep -qx 'Icon=orvanta' "$entry" || fail "Icon"
grep -q '^Comment=.*agencias de viajes' "$entry" || fail "Spanish comment"
grep -q '^Categories=.*Office;' "$entry" || fail "category"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "desktop-file-validate"
fi
decoder=$prefix/libexec/orvanta/orvanta-decoder
[ -x "$decoder" ] || fail "libexec/orvanta/orvanta-decoder"
# A program in bin/ reads a file through the installed decoder, from any working directory.
cp "$build/bin/orvanta-query" "$prefix/bin/"
"$build/bin/orvanta-demo" "$prefix/Agencias.mdb" --agencies 3 >/dev/null
rows=$(cd / && "$prefix/bin/orvanta-query" "$prefix/Agencias.mdb" 'SELECT DSAGENCIA FROM Agencias' | wc -l)
[ "$rows" = 4 ] || fail "a query through the installed decoder gave $rows lines"
rm "$prefix/bin/orvanta-query" "$prefix/Agencias.mdb"
echo "installed: $(cd "$prefix" && find . -type f | sort | tr '\n' ' ')"
