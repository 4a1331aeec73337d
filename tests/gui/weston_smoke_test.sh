#!/usr/bin/env bash
# The program's windows on Wayland: a headless weston compositor of its own, and the test
# program WAYLAND_TESTS run on it through Qt's Wayland plugin. Skips when weston is not
# installed. The screenshot taken while the list's closing box shows stays in OUTDIR.
#   weston_smoke_test.sh WAYLAND_TESTS OUTDIR
set -euo pipefail
tests=$1
out=$(realpath -m "$2")

if ! command -v weston >/dev/null; then
    echo "weston is missing: scripts/setup.sh installs it" >&2
    exit 77
fi
mkdir -p "$out"
rm -f "$out"/wayland-screenshot*.png

work=$(mktemp -d)
weston_pid=
finish() {
    local status=$?
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
    exit "$status"
}
trap finish EXIT

# A private runtime directory holds the compositor's socket, so that runs at the same
# time never meet. --debug lets the screenshot client in, and the pixman renderer draws
# the screen that it takes.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=orvanta-test
weston --backend=headless-backend.so --socket="$socket" --width=1024 --height=768 \
    --idle-time=0 --debug --use-pixman >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    if ! kill -0 "$weston_pid" 2>/dev/null; then
        break
    fi
    sleep 0.1
done
if [ ! -S "$XDG_RUNTIME_DIR/$socket" ]; then
    echo "weston did not start:" >&2
    cat "$work/weston.log" >&2
    exit 1
fi

unset DISPLAY
export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland LC_ALL=C.UTF-8
# The headless compositor has no seat, and Qt's Wayland input method, which asks the seat
# for its text input, would crash the test's first click into a text field.
export QT_IM_MODULE=none
export ORVANTA_SCREENSHOT_DIR=$out
# Under LeakSanitizer: the libraries' allocations for the whole run are no leak of ours.
# Mesa's frames are known only to the slow unwinder, which the suppressions need.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$(realpath "$0")")/wayland-leaks.supp"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"
"$tests"
for shot in "$out"/wayland-screenshot*.png; do
    [ -e "$shot" ] && echo "screenshot under weston: $shot"
done
