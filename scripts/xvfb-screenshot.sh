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
#   --screen WxH      the screen's size instead
#   --window-manager  run the program under openbox, which frames its windows
#   --whole-screen FILE  also save the whole screen at the end
#   --top-panel N     with a dock along the screen's top that reserves N pixels, as a
#                     desktop's top bar does (with --window-manager)
# Prints what it saw, one line each:
#   splash WxH+X+Y
#   main WxH+X+Y
#   help WxH+X+Y      (with --help-window)
#   main-frame WxH+X+Y and help-frame WxH+X+Y: the same with the window manager's frame
#   free-area WxH+X+Y the screen less what panels reserve, as the window manager says
#   screenshot PATH   (one line per file written; under a window manager with the frame)
# Exits 1 when a window does not appear in time, 77 when the X tools are missing.
set -euo pipefail

scale=1
splash_shot=
help_shot=
screen=
window_manager=
top_panel=0
whole_shot=
while [ $# -gt 0 ]; do
    case $1 in
    --scale) scale=$2; shift 2 ;;
    --splash) splash_shot=$(realpath -m "$2"); shift 2 ;;
    --help-window) help_shot=$(realpath -m "$2"); shift 2 ;;
    --screen) screen=$2; shift 2 ;;
    --window-manager) window_manager=openbox; shift ;;
    --top-panel) top_panel=$2; shift 2 ;;
    --whole-screen) whole_shot=$(realpath -m "$2"); shift 2 ;;
    --) shift; break ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) break ;;
    esac
done
case $scale in
1) default_screen=1024x768 ;;
2) default_screen=1280x1024 ;;
*) echo "--scale takes 1 or 2" >&2; exit 2 ;;
esac
screen=${screen:-$default_screen}

if [ $# -lt 3 ]; then
    echo "usage: $0 [--scale N] [--splash FILE] [--help-window FILE] PROGRAM DIRECTORY SHOT.png [SEARCH_TEXT]" >&2
    exit 2
fi
program=$(realpath "$1")
directory=$2
shot=$(realpath -m "$3")
search=${4:-}

tools=(Xvfb xdotool xwininfo xprop import)
[ -z "$window_manager" ] || tools+=("$window_manager")
for tool in "${tools[@]}"; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing: scripts/setup.sh installs it" >&2
        exit 77
    fi
done
# The dock is a small X client in Python.
panel_client=$(dirname "$(realpath "$0")")/../tests/gui/top_panel.py
if [ "$top_panel" -gt 0 ] && ! /usr/bin/python3 -c 'import Xlib' 2>/dev/null; then
    echo "python3-xlib is missing: scripts/setup.sh installs it" >&2
    exit 77
fi

work=$(mktemp -d)
xvfb_pid=
program_pid=
manager_pid=
panel_pid=
finish() {
    local status=$?
    for pid in $program_pid $panel_pid $manager_pid $xvfb_pid; do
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
# The number is whole once its line ends; the display answers a client once it is up, which
# a busy machine running several servers may take a moment longer to do.
display_answers() {
    [ "$(tail -c 1 "$work/display" 2>/dev/null | od -An -c | tr -d ' ')" = '\n' ] &&
        DISPLAY=:$(head -n 1 "$work/display") xprop -root >/dev/null 2>&1
}
for _ in $(seq 200); do
    display_answers && break
    sleep 0.1
done
if ! display_answers; then
    echo "Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=:$(head -n 1 "$work/display")
# Qt wants a private runtime directory of its own.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

# Waits up to `seconds` for `condition` (a command) to succeed.
wait_until() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 10))); do
        if "$@"; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}
# The window manager has taken over once it names itself on the root window and tells
# the free area.
manager_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && [ -n "$(free_area)" ]
}
# The free area is smaller than the screen once the window manager counts the dock.
panel_reserved() {
    local area
    area=$(free_area)
    [ -n "$area" ] && [ "$area" != "$screen+0+0" ]
}
free_area() {
    xprop -root _NET_WORKAREA 2>/dev/null |
        awk -F' = ' '/=/ {split($2, a, ", "); print a[3] "x" a[4] "+" a[1] "+" a[2]; exit}'
}
if [ -n "$window_manager" ]; then
    # With several servers starting at once openbox now and then fails to open a display
    # that already answers others: it is started again, three times at most.
    for _ in 1 2 3; do
        "$window_manager" --sm-disable >"$work/window-manager.log" 2>&1 &
        manager_pid=$!
        wait_until 10 manager_running && break
        kill "$manager_pid" 2>/dev/null || true
        wait "$manager_pid" 2>/dev/null || true
        manager_pid=
    done
    if [ -z "$manager_pid" ]; then
        echo "$window_manager did not start:" >&2
        cat "$work/window-manager.log" >&2
        exit 1
    fi
    if [ "$top_panel" -gt 0 ]; then
        /usr/bin/python3 "$panel_client" "$top_panel" >"$work/panel.log" 2>&1 &
        panel_pid=$!
        if ! wait_until 10 panel_reserved; then
            echo "the window manager reserved no room for the top panel" >&2
            exit 1
        fi
    fi
    echo "free-area $(free_area)"
fi

export QT_SCALE_FACTOR=$scale

(cd "$directory" && exec "$program") >"$work/program.log" 2>&1 &
program_pid=$!

# The geometry WxH+X+Y of the visible window `id`, on the screen.
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print w "x" h "+" x "+" y}'
}
# The same with the frame the window manager put round it, as it says in _NET_FRAME_EXTENTS.
frame_geometry() {
    local left=0 right=0 above=0 below=0 w h x y
    read -r left right above below < <(xprop -id "$1" _NET_FRAME_EXTENTS |
        awk -F' = ' '/=/ {gsub(/,/, "", $2); print $2}') || true
    read -r w h x y < <(geometry "$1" | sed -E 's/([0-9]+)x([0-9]+)\+(-?[0-9]+)\+(-?[0-9]+)/\1 \2 \3 \4/')
    echo "$((w + ${left:-0} + ${right:-0}))x$((h + ${above:-0} + ${below:-0}))+$((x - ${left:-0}))+$((y - ${above:-0}))"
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
wait_for 10 splash_gone || true
# A window manager frames the window and the program places it again: measured once its
# frame has stayed put for a while, however slowly a busy machine gets there.
settle() {
    local id=$1 last="" now
    sleep 1
    for _ in $(seq 40); do
        now=$(frame_geometry "$id")
        [ "$now" = "$last" ] && return 0
        last=$now
        sleep 0.5
    done
}
if [ -n "$window_manager" ]; then
    settle "$main_id"
    main=$(geometry "$main_id")
fi
echo "main $main"
main_frame=$(frame_geometry "$main_id")
[ -z "$window_manager" ] || echo "main-frame $main_frame"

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
if [ -n "$window_manager" ]; then
    shoot "$main_frame" "$shot"
else
    shoot "$main" "$shot"
fi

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
    [ -z "$window_manager" ] || settle "$help_id"
    help=$(geometry "$help_id")
    echo "help $help"
    if [ -n "$window_manager" ]; then
        help_frame=$(frame_geometry "$help_id")
        echo "help-frame $help_frame"
        shoot "$help_frame" "$help_shot"
    else
        shoot "$help" "$help_shot"
    fi
fi
if [ -n "$whole_shot" ]; then
    import -window root "$whole_shot"
    echo "screenshot $whole_shot"
fi
