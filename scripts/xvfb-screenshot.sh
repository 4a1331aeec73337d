#!/usr/bin/env bash
# Runs Orvanta on a private virtual X display, waits for the splash window and then for the
# main window, and saves a screenshot of the main window.
#
#   xvfb-screenshot.sh [OPTIONS] PROGRAM DIRECTORY SHOT.png [SEARCH_TEXT]
#
# PROGRAM runs in DIRECTORY, where it reads Agencias.mdb. With SEARCH_TEXT (plain ASCII) the
# screenshot is taken after typing it into the search box, pressing "Buscar" and selecting
# the first agency listed. Options:
#   --scale N         run the program with QT_SCALE_FACTOR=N (1 or 2; default 1) on a screen
#                     of 1024x768 at scale 1 and 1280x1024 at scale 2
#   --splash FILE     also save a screenshot of the splash window as soon as it shows
#   --help-window FILE  also open the Help window (Ctrl+H) at the end and save it
# Prints what it saw, one line each:
#   splash WxH+X+Y
#   main WxH+X+Y
#   help WxH+X+Y      (with --help-window)
#   screenshot PATH   (one line per file written)
# Exits 1 when a window does not appear in time, 77 when the X tools are missing.
set -euo pipefail

scale=1
splash_shot=
help_shot=
while [ $# -gt 0 ]; do
    case $1 in
    --scale) scale=$2; shift 2 ;;
    --splash) splash_shot=$(realpath -m "$2"); shift 2 ;;
    --help-window) help_shot=$(realpath -m "$2"); shift 2 ;;
    --) shift; break ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) break ;;
    esac
done
case $scale in
1) screen=1024x768 ;;
2) screen=1280x1024 ;;
*) echo "--scale takes 1 or 2" >&2; exit 2 ;;
esac

if [ $# -lt 3 ]; then
    echo "usage: $0 [--scale N] [--splash FILE] [--help-window FILE] PROGRAM DIRECTORY SHOT.png [SEARCH_TEXT]" >&2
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
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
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
export QT_SCALE_FACTOR=$scale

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
        "$((364 * scale))x$((258 * scale))"+*) splash_id=$id; return 0 ;;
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
splash=$(geometry "$splash_id")
echo "splash $splash"
# The whole screen and a crop of it: without a window manager, windows lie on the root.
shoot() {
    local at=$1 file=$2
    read -r w h x y < <(echo "$at" | sed -E 's/([0-9]+)x([0-9]+)\+(-?[0-9]+)\+(-?[0-9]+)/\1 \2 \3 \4/')
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$file"
    echo "screenshot $file"
}
if [ -n "$splash_shot" ]; then
    sleep 0.3
    shoot "$splash" "$splash_shot"
fi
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
client_top=$((top + height - 452 * scale))
# A place in the client area, in design pixels.
click_at() { xdotool mousemove --sync $((left + $1 * scale)) $((client_top + $2 * scale)) click 1; }

sleep 0.5
if [ -n "$search" ]; then
    click_at 180 350                      # the search box
    xdotool type --delay 30 "$search"
    click_at 170 371                      # "Buscar"
    sleep 0.5
    click_at 120 110                      # the first agency listed
    sleep 0.5
fi
shoot "$main" "$shot"

if [ -n "$help_shot" ]; then
    xdotool key --window "$main_id" ctrl+h
    help_id=
    help_shown() {
        help_id=$(visible_window --name '^Ayuda$')
        [ -n "$help_id" ]
    }
    if ! wait_for 10 help_shown; then
        echo "no Help window appeared" >&2
        exit 1
    fi
    sleep 0.5
    help=$(geometry "$help_id")
    echo "help $help"
    shoot "$help" "$help_shot"
fi
