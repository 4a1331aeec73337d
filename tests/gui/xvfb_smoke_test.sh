#!/usr/bin/env bash
# The program on a real X display: the splash first, then the main window, 624 pixels wide,
# listing the agencies of a fixture directory; after a search and a selection the panel
# shows the agency; at scale 2 the Help window stays on the screen. The screenshots stay in
# OUTDIR for a person to look at.
#   xvfb_smoke_test.sh ORVANTA ORVANTA_DEMO XVFB_SCREENSHOT OUTDIR
set -euo pipefail
program=$1
demo=$2
screenshot=$3
out=$4

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

mkdir -p "$out"
fixture=$(mktemp -d)
trap 'rm -rf "$fixture"' EXIT
"$demo" "$fixture/Agencias.mdb" >/dev/null
shot=$out/main-window.png
rm -f "$shot"

status=0
seen=$("$screenshot" "$program" "$fixture" "$shot" viajes) || status=$?
echo "$seen"
[ "$status" -eq 0 ] || exit "$status"

splash=$(awk '$1 == "splash" {print $2}' <<<"$seen")
main=$(awk '$1 == "main" {print $2}' <<<"$seen")
[[ $splash == 364x258+* ]] || fail "splash window: '$splash'"
[[ $main =~ ^624x([0-9]+)\+ ]] || fail "main window: '$main'"
menu_bar=$((BASH_REMATCH[1] - 452))
((menu_bar >= 15 && menu_bar <= 30)) || fail "menu bar of $menu_bar pixels"
[ "$(identify -format '%wx%h' "$shot")" = "624x${BASH_REMATCH[1]}" ] || fail "screenshot size"

# Text shows as variation in a region that would otherwise be one flat colour.
shows_text() {
    local spread
    spread=$(convert "$shot" -crop "$1" +repage -colorspace Gray -format '%[fx:standard_deviation]' info:)
    awk -v s="$spread" 'BEGIN {exit !(s > 0.05)}'
}
shows_text "225x160+68+$((menu_bar + 108))" || fail "the agency list is empty"
shows_text "280x30+314+$((menu_bar + 130))" || fail "the selected agency's name is not shown"
echo "screenshot of the main window after a search and a selection: $shot"

# At scale 2 on a 1280x1024 screen: the window drawn at twice the size, and the Help window,
# taller than the screen at that scale, wholly on it.
shot2=$out/main-window-scale2.png
help2=$out/help-window-scale2.png
status=0
seen=$("$screenshot" --scale 2 --help-window "$help2" "$program" "$fixture" "$shot2") || status=$?
echo "$seen"
[ "$status" -eq 0 ] || exit "$status"
main=$(awk '$1 == "main" {print $2}' <<<"$seen")
[[ $main == 1248x* ]] || fail "main window at scale 2: '$main'"
help=$(awk '$1 == "help" {print $2}' <<<"$seen")
[[ $help =~ ^([0-9]+)x([0-9]+)\+(-?[0-9]+)\+(-?[0-9]+)$ ]] || fail "help window: '$help'"
((BASH_REMATCH[3] >= 0 && BASH_REMATCH[4] >= 0)) || fail "help window above or left of the screen"
((BASH_REMATCH[3] + BASH_REMATCH[1] <= 1280 && BASH_REMATCH[4] + BASH_REMATCH[2] <= 1024)) ||
    fail "help window beyond the screen"
echo "screenshots at scale 2: $shot2 $help2"
