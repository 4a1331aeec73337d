#!/usr/bin/env bash
# Runs a desktop test module on a session bus of its own, with the system's Python, whose
# AT-SPI bindings the Debian package installs; skips (77) when either is missing.
#   run_desktop_test.sh MODULE.py ARGUMENTS...
set -euo pipefail
if ! command -v dbus-run-session >/dev/null || [ ! -x /usr/bin/python3 ]; then
    echo "dbus-run-session or /usr/bin/python3 is missing (scripts/setup.sh installs them)"
    exit 77
fi
# The accessibility bus puts its socket in the runtime folder, else in ~/.cache/at-spi, which
# every run on the machine would share: another run's bus would then answer, or vanish, under
# this one. Each run has a folder of its own.
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
dbus-run-session -- /usr/bin/python3 "$@"
