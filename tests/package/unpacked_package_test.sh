#!/usr/bin/env bash
# The Debian package made from the build: what it holds and depends on, its validators, and
# the program unpacked into a scratch root (dpkg -x) running on a virtual X display, where
# it finds the demo directory in the user's data folder although started elsewhere.
#   unpacked_package_test.sh BUILD_DIR ORVANTA_DEMO XVFB_SCREENSHOT
set -euo pipefail
build=$1
demo=$2
screenshot=$3
here=$(cd "$(dirname "$0")" && pwd)

fail() {
    echo "FAILED: $*" >&2
    exit 1
}
for tool in cpack dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: scripts/setup.sh installs it" >&2; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack"; }
package=$(find "$work/out" -maxdepth 1 -name 'orvanta_*_*.deb')
[[ $(basename "$package") =~ ^orvanta_[0-9.]+_[a-z0-9]+\.deb$ ]] || fail "package name '$package'"

depends=$(dpkg-deb -f "$package" Depends)
for needed in fonts-liberation qt6-translations-l10n libmdb3 libqt6widgets6; do
    [[ $depends == *"$needed"* ]] || fail "no dependency on $needed: $depends"
done
[[ $(dpkg-deb -f "$package" Recommends) == *qt6-wayland* ]] || fail "qt6-wayland not recommended"
listing=$(dpkg-deb -c "$package" | awk '{print $6}')
for path in usr/bin/orvanta usr/bin/orvanta-query usr/share/applications/orvanta.desktop \
    usr/share/metainfo/org.orvanta.Orvanta.metainfo.xml usr/share/man/man1/orvanta.1.gz \
    usr/share/man/man1/orvanta-query.1.gz usr/share/doc/orvanta/copyright \
    usr/share/doc/orvanta/changelog.gz; do
    grep -qx "\./$path" <<<"$listing" || fail "$path is not in the package"
done
for size in 16 22 24 32 48 64 128 256; do
    grep -qx "\./usr/share/icons/hicolor/${size}x${size}/apps/orvanta.png" <<<"$listing" ||
        fail "no ${size}x${size} icon"
done

bash "$here/validate_package.sh" "$package"

root=$work/root
dpkg-deb -x "$package" "$root"
for binary in "$root"/usr/bin/*; do
    [[ $(file -b "$binary") == *", stripped"* ]] || fail "$binary is not stripped"
done
[[ $(env -u DISPLAY "$root/usr/bin/orvanta" --version) == "orvanta "* ]] || fail "--version"

mkdir -p "$work/data/orvanta" "$work/elsewhere"
"$demo" "$work/data/orvanta/Agencias.mdb" >/dev/null
seen=$(XDG_DATA_HOME=$work/data "$screenshot" "$root/usr/bin/orvanta" "$work/elsewhere" \
    "$work/shot.png" viajes) || exit $?
echo "$seen"
grep -q '^main 624x' <<<"$seen" || fail "no main window"
# After a search and a selection the panel shows the agency's name: text, not flat colour.
menu_bar=$(($(awk '$1 == "main" {split($2, g, /[x+]/); print g[2]}' <<<"$seen") - 452))
spread=$(convert "$work/shot.png" -crop "280x30+314+$((menu_bar + 130))" +repage \
    -colorspace Gray -format '%[fx:standard_deviation]' info:)
awk -v s="$spread" 'BEGIN {exit !(s > 0.05)}' || fail "the selected agency's name is not shown"
echo "the unpacked program found the directory in \$XDG_DATA_HOME/orvanta and showed it"
