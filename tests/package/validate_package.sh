#!/usr/bin/env bash
# The checks a Debian package of Orvanta passes: lintian without errors, and the menu entry
# and the AppStream file it installs by their own validators.
#   validate_package.sh PACKAGE.deb
# Exits 77 when a validator is missing (scripts/setup.sh installs them).
set -euo pipefail
package=$1
for tool in lintian appstreamcli desktop-file-validate dpkg-deb; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing: scripts/setup.sh installs it" >&2
        exit 77
    fi
done
contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
dpkg-deb -x "$package" "$contents"
desktop-file-validate "$contents/usr/share/applications/orvanta.desktop"
appstreamcli validate --no-net "$contents"/usr/share/metainfo/*.metainfo.xml
status=0
report=$(lintian --fail-on error "$package" 2>&1) || status=$?
# Root is told it should not run lintian; the checks are the same.
grep -v 'running with root privileges' <<<"$report" || true
exit "$status"
