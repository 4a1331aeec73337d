#!/usr/bin/env bash
# The program under a window manager (openbox) that frames its windows: the main window and
# the Help window, title bars included, lie wholly in the screen's free area when they
# first show, on a small screen, at scale 2, and with a dock reserving the screen's top.
# The screenshots, frames included, stay in OUTDIR for a person to look at.
#   xvfb_window_manager_test.sh ORVANTA ORVANTA_DEMO XVFB_SCREENSHOT OUTDIR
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

# The four numbers of WxH+X+Y.
numbers() { sed -E 's/^([0-9]+)x([0-9]+)\+(-?[0-9]+)\+(-?[0-9]+)$/\1 \2 \3 \4/' <<<"$1"; }
# Whether the rectangle `inner` lies wholly in `outer`.
inside() {
    local w h x y W H X Y
    read -r w h x y < <(numbers "$1")
    read -r W H X Y < <(numbers "$2")
    ((x >= X && y >= Y && x + w <= X + W && y + h <= Y + H))
}
seen_value() { awk -v key="$1" '$1 == key {print $2}' <<<"$2"; }

# name, scale, screen, top panel's height
cases=(
    "small-1 1 800x600 0"
    "scale-2 2 1280x1024 0"
    "panel-1 1 1024x768 32"
    "panel-2 2 1280x1024 64"
)
for case in "${cases[@]}"; do
    read -r name scale screen panel <<<"$case"
    options=(--window-manager --scale "$scale" --screen "$screen" --help-window "$out/help-$name.png"
        --whole-screen "$out/screen-$name.png")
    [ "$panel" -eq 0 ] || options+=(--top-panel "$panel")
    status=0
    seen=$("$screenshot" "${options[@]}" "$program" "$fixture" "$out/main-$name.png") || status=$?
    echo "$seen"
    [ "$status" -eq 0 ] || exit "$status"

    area=$(seen_value free-area "$seen")
    [[ $area =~ ^[0-9]+x[0-9]+\+0\+$panel$ ]] || fail "$name: free area '$area'"
    for window in main help; do
        frame=$(seen_value "$window-frame" "$seen")
        client=$(seen_value "$window" "$seen")
        [[ $frame =~ ^[0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+$ ]] || fail "$name: $window frame '$frame'"
        # A frame no larger than the window would mean the window manager framed nothing.
        [ "$frame" != "$client" ] || fail "$name: the $window window has no frame"
        inside "$frame" "$area" || fail "$name: the $window window's frame $frame is not within $area"
    done
    echo "screenshots: $out/main-$name.png $out/help-$name.png $out/screen-$name.png"
done
