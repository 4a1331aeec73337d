#!/usr/bin/env bash
# Builds Orvanta into DIR (default build/) and makes its Debian package there,
# DIR/orvanta_VERSION_ARCH.deb, from what `cmake --install` installs; then checks it with
# lintian, desktop-file-validate and appstreamcli. Prints the package's path last.
#   scripts/package.sh [DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build}
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$dir" -DORVANTA_WERROR=ON
(cd "$dir" && cpack -G DEB -B "$dir" >/dev/null)
package=$(ls -t "$dir"/orvanta_*.deb | head -n 1)
bash "$root/tests/package/validate_package.sh" "$package"
echo "$package"
