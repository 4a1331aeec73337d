#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every source of a configured and built
# tree (default build/, whose compile_commands.json it reads), one file per processor at a time. Only our
# own files are reported: the generated ones live in the build tree and are left out.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build}
jobs=${ORVANTA_TIDY_JOBS:-$(nproc)}
ours="^$root/(src|tests|tools|bench|testing)/"
run-clang-tidy-14 -quiet -p "$dir" -j "$jobs" -header-filter "$ours" "$ours"
