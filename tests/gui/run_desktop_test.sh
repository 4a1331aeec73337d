#!/usr/bin/env bash
# Runs a desktop test module on a session bus of its own, with the system's Python, whose
# AT-SPI bindings the Debian package installs; skips (77) when either is missing.
#   run_desktop_test.sh MODULE.py ARGUMENTS...
set -euo pipefail
if ! command -v dbus-run-session >/dev/null || [ ! -x /usr/bin/python3 ]; then
    echo "dbus-run-session or /usr/bin/python3 is missing (scripts/setup.sh installs them)"
    exit 77
fi
exec dbus-run-session -- /usr/bin/python3 "$@"
