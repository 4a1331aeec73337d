#!/usr/bin/env bash
# Installs the Debian packages Orvanta needs to build, test and run, only those missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git clang-format-14 clang-tidy-14
    libglib2.0-dev mdbtools mdbtools-dev libicu-dev
    qt6-base-dev qt6-base-dev-tools
    libcups2-dev cups cups-client printer-driver-cups-pdf poppler-utils
    libgtest-dev libgmock-dev libbenchmark-dev sqlite3 libsqlite3-dev
    clang libclang-rt-14-dev valgrind time
    xvfb xauth imagemagick fonts-liberation x11-utils xdotool desktop-file-utils
    openbox dbus at-spi2-core python3-pyatspi python3-xlib weston qt6-wayland
    qt6-translations-l10n
    dpkg-dev file lintian appstream mmdebstrap
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
