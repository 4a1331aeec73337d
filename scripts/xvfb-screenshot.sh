#!/usr/bin/env bash
# Runs Orvanta on a private virtual X display, waits for the splash window and then for the
# main window, and saves a screenshot of the main window.
#
#   xvfb-screenshot.sh PROGRAM DIRECTORY SHOT.png [SEARCH_TEXT]
#
# PROGRAM runs in DIRECTORY, where it reads Agencias.mdb. With SEARCH_TEXT (plain ASCII) the
# screenshot is taken after typing it into the search box, pressing "Buscar" and selecting
# the first agency listed. Prints what it saw, one line each:
#   splash WxH+X+Y
#   main WxH+X+Y
#   screenshot PATH
# Exits 1 when a window does not appear in time, 77 when the X tools are missing.
set -euo pipefail

if [ $# -lt 3 ]; then
    echo "usage: $0 PROGRAM DIRECTORY SHOT.png [SEARCH_TEXT]" >&2
    exit 2
fi
program=$(realpath "$1")
directory=$2
shot=$(realpath -m "$3")
search=${4:-}

for tool in Xvfb xdotool import; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing: scripts/setup.sh installs it" >&2
        exit 77
    fi
done

work=$(mktemp -d)
xvfb_pid=
program_pid=
finish() {
    local status=$?
    for pid in $program_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
    exit "$status"
}
trap finish EXIT

# Xvfb picks a free display itself and writes its number once it takes connections.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=:$(head -n 1 "$work/display")
# Qt wants a private runtime directory of its own.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

(cd "$directory" && exec "$program") >"$work/program.log" 2>&1 &
program_pid=$!

# The geometry WxH+X+Y of the visible window `id`.
geometry() {
    xdotool getwindowgeometry "$1" | awk '/Position/ {split($2, p, ","); x = p[1]; y = p[2]} /Geometry/ {g = $2} END {print g "+" x "+" y}'
}
# Prints the first visible window of the program matching `xdotool search` options.
visible_window() {
    xdotool search --all --onlyvisible --pid "$program_pid" "$@" 2>/dev/null | head -n 1
}
# Waits up to `seconds` for `condition` (a function) to succeed.
wait_for() {
    local seconds=$1 condition=$2
    for _ in $(seq $((seconds * 10))); do
        if $condition; then
            return 0
        fi
        if ! kill -0 "$program_pid" 2>/dev/null; then
            echo "the program ended:" >&2
            cat "$work/program.log" >&2
            exit 1
        fi
        sleep 0.1
    done
    return 1
}

splash_id=
splash_shown() {
    local id
    for id in $(xdotool search --all --onlyvisible --pid "$program_pid" --name "" 2>/dev/null); do
        case $(geometry "$id") in
        364x258+*) splash_id=$id; return 0 ;;
        esac
    done
    return 1
}
main_id=
main_shown() {
    main_id=$(visible_window --name '^Orvanta - Direcci')
    [ -n "$main_id" ]
}
splash_gone() { ! xdotool getwindowgeometry "$splash_id" >/dev/null 2>&1 || ! splash_shown; }

if ! wait_for 30 splash_shown; then
    echo "no splash window appeared" >&2
    exit 1
fi
echo "splash $(geometry "$splash_id")"
if ! wait_for 60 main_shown; then
    echo "no main window appeared" >&2
    cat "$work/program.log" >&2
    exit 1
fi
main=$(geometry "$main_id")
echo "main $main"
wait_for 10 splash_gone || true

# Window coordinates: the client area lies below the menu bar, at the window's bottom.
read -r width height left top < <(echo "$main" | sed -E 's/([0-9]+)x([0-9]+)\+(-?[0-9]+)\+(-?[0-9]+)/\1 \2 \3 \4/')
client_top=$((top + height - 452))
click_at() { xdotool mousemove --sync $((left + $1)) $((client_top + $2)) click 1; }

sleep 0.5
if [ -n "$search" ]; then
    click_at 180 350                      # the search box
    xdotool type --delay 30 "$search"
    click_at 170 371                      # "Buscar"
    sleep 0.5
    click_at 120 110                      # the first agency listed
    sleep 0.5
fi
import -window root -crop "${width}x${height}+${left}+${top}" +repage "$shot"
echo "screenshot $shot"
