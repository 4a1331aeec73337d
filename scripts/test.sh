#!/usr/bin/env bash
# Sets up the machine, builds with warnings as errors and runs every test.
#   scripts/test.sh              the normal build
#   scripts/test.sh --sanitize   the same under AddressSanitizer and UndefinedBehaviorSanitizer
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"

dir=$root/build
flags=(-DORVANTA_WERROR=ON)
if [ "${1:-}" = "--sanitize" ]; then
    dir=$root/build-sanitize
    flags+=(-DORVANTA_SANITIZE=ON -DORVANTA_BENCH=OFF)
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi

"$root/scripts/build.sh" "$dir" "${flags[@]}"
"$root/scripts/start-cups.sh"
cd "$dir"
ctest --output-on-failure -j "$(nproc)" --timeout 600
