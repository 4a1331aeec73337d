#!/usr/bin/env bash
# Sets up the machine, builds with warnings as errors and runs every test.
#   scripts/test.sh              the normal build
#   scripts/test.sh --sanitize   the same under AddressSanitizer and UndefinedBehaviorSanitizer
# ORVANTA_SHARED_FIXTURES names the shared fixtures' folder (default ../shared/fixtures).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"

dir=$root/build
# CI (.ci/run) sets ORVANTA_REQUIRE_SHARED_FIXTURES=ON: a missing shared fixture then fails
# its tests instead of skipping them.
flags=(-DORVANTA_WERROR=ON "-DORVANTA_REQUIRE_SHARED_FIXTURES=${ORVANTA_REQUIRE_SHARED_FIXTURES:-OFF}")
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
