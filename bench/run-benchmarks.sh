#!/usr/bin/env bash
# Prints the project's performance figures: the directory at 3,000 and 100,000 agencies
# (five brands each) through our engine and the main window, beside SQLite and
# mdb-export; then the figures of the targets on two processors and on all of them, for
# those directories and for every directory or .mdb file given; then the per-entry cost of
# printing (the demo directory and 10,000 agencies).
#   bench/run-benchmarks.sh [--build BUILD_DIR] [DIRECTORY_OR_MDB...]
# BUILD_DIR defaults to build-bench/ next to the sources (an old-style first argument
# that is a build directory, holding CMakeCache.txt, is taken as BUILD_DIR too). A given
# directory must hold Agencias.mdb; it is copied, never written to.
# The two processors: BENCH_CPUS ("12,13", as taskset -c takes them), by default the last
# two this shell may use; the launcher that starts every compared process is pinned to
# them and its processes inherit them. BENCH_ROUNDS: the alternated timed rounds of every
# whole process (7). BUILD_JOBS: parallel build jobs (6). Extra Google Benchmark flags can
# be given in BENCHMARK_FLAGS.
# The benchmark is built in Release (full optimisation, no assertions). The directories
# are generated at run time in a temporary directory, removed afterwards; the SQLite copy
# of each is made by bench/convert-to-sqlite.sh, whose own cost is measured too.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-bench
if [[ ${1:-} == --build ]]; then
    build=${2:?--build needs a directory}
    shift 2
elif [[ $# -gt 0 && -f $1/CMakeCache.txt ]]; then
    build=$1
    shift
fi

given=()
for argument in "$@"; do
    if [[ -d $argument ]]; then
        argument=$argument/Agencias.mdb
    fi
    if [[ ! -f $argument ]]; then
        echo "run-benchmarks.sh: no Agencias.mdb at $argument" >&2
        exit 2
    fi
    given+=("$(realpath "$argument")")
done

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DORVANTA_BENCH=ON >/dev/null
cmake --build "$build" -j "${BUILD_JOBS:-6}" \
    --target orvanta-demo orvanta-query orvanta-drive orvanta-decoder bench_launch scale_bench \
    print_bench >/dev/null
# demo, launch, query, drive, scale_bench, print_bench: the programs' paths, written by CMake.
source "$build/bench-programs.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

convert=$root/bench/convert-to-sqlite.sh

for agencies in 3000 100000; do
    mkdir -p "$work/$agencies"
    "$demo" "$work/$agencies/Agencias.mdb" --agencies "$agencies" --brands-per-agency 5 --seed 1
    "$convert" "$work/$agencies/Agencias.mdb" "$work/$agencies/Agencias.sqlite"
done
# The program's own baseline: its peak memory over a directory of one agency.
mkdir -p "$work/baseline"
"$demo" "$work/baseline/Agencias.mdb" --agencies 1 --brands-per-agency 5 --seed 1
number=0
for mdb in "${given[@]}"; do
    directory=$work/other-$((++number))
    mkdir -p "$directory"
    cp "$mdb" "$directory/Agencias.mdb"
    echo "$mdb" >"$directory/source"
    "$convert" "$directory/Agencias.mdb" "$directory/Agencias.sqlite"
done

"$scale_bench" ${BENCH_CPUS:+--two-cores "$BENCH_CPUS"} --rounds "${BENCH_ROUNDS:-7}" \
    "$work" "$query" "$drive" "$launch" "$convert" \
    --benchmark_counters_tabular=true ${BENCHMARK_FLAGS:-}
echo
echo "Printing on the PDF surface (per_entry must not grow with the size):"
"$print_bench" ${BENCHMARK_FLAGS:-}
