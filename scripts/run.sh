#!/usr/bin/env bash
# Installs what is missing, builds the program and opens Orvanta on the demo directory
# (build/demo/Agencias.mdb). On a machine without a display it runs Orvanta on a virtual one
# instead, saves a screenshot of the main window and prints where.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"

dir=$root/build
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir" -j "$(nproc)" --target orvanta demo_directory
program=$dir/bin/orvanta
demo=$dir/demo

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
        XDG_RUNTIME_DIR=$(mktemp -d)
        export XDG_RUNTIME_DIR
    fi
    cd "$demo"
    exec "$program"
fi

echo "No display: running Orvanta on a virtual one."
shot=$dir/orvanta-main-window.png
"$root/scripts/xvfb-screenshot.sh" "$program" "$demo" "$shot" >/dev/null
echo "Screenshot of the main window: $shot"
