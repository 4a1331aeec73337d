#!/usr/bin/env bash
# Starts a CUPS server with a PDF queue named PDF as the default printer, for the tests
# that print through a real queue. Does nothing that is already done. Starting the server
# and adding the queue need root; without it the script says so and leaves things as they are.
set -euo pipefail

scheduler_running() { [[ "$(lpstat -r 2>/dev/null)" == *"scheduler is running"* ]]; }

if ! scheduler_running; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "start-cups: CUPS is not running and starting it needs root; printer tests will skip." >&2
        exit 0
    fi
    mkdir -p /run/cups
    setsid /usr/sbin/cupsd -f </dev/null >/dev/null 2>&1 &
    for _ in $(seq 100); do
        scheduler_running && break
        sleep 0.1
    done
    if ! scheduler_running; then
        echo "start-cups: the CUPS scheduler did not start." >&2
        exit 1
    fi
fi

if [ "$(id -u)" -ne 0 ]; then
    exit 0
fi
if ! lpstat -p PDF >/dev/null 2>&1; then
    # Without the pdftocairo renderer the text of the printed PDF cannot be read back.
    lpadmin -p PDF -v cups-pdf:/ -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd \
        -o pdftops-renderer-default=pdftocairo
fi
if [[ "$(lpstat -d 2>/dev/null)" != *"destination: PDF" ]]; then
    lpadmin -d PDF
fi
