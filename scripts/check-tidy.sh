#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every source of a configured and built
# tree (default build/, whose compile_commands.json it reads), one file per processor at a time. Only our
# own files are reported: the generated ones live in the build tree and are left out.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build}
jobs=${ORVANTA_TIDY_JOBS:-$(nproc)}
ours="^$root/(src|tests|tools|bench|testing)/"
# The build's flags are GCC's: an option clang does not know (-Wuseless-cast) is no finding.
run-clang-tidy-14 -quiet -p "$dir" -j "$jobs" -extra-arg=-Wno-unknown-warning-option \
    -header-filter "$ours" "$ours"
