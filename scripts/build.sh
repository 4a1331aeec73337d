#!/usr/bin/env bash
# Configures and builds into DIR (default build/). Extra arguments go to CMake.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build}
shift || true
# A new tree is made with Ninja, as CMakePresets.json makes it, so that the presets and this
# script can share build/; a tree that exists keeps the generator it was made with.
generator=()
if [ ! -f "$dir/CMakeCache.txt" ]; then
    generator=(-G Ninja)
fi
cmake -S "$root" -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"
