#!/usr/bin/env bash
# Prints the project's performance figures: the directory at 3,000 and 100,000 agencies
# (five brands each) through our engine and the main window, beside SQLite and
# mdb-export, then the per-entry cost of printing (the demo directory and 10,000 agencies).
#   bench/run-benchmarks.sh [BUILD_DIR]    (default build-bench/ next to the sources)
# The directories are generated at run time in a temporary directory, removed afterwards.
# Extra Google Benchmark flags can be given in BENCHMARK_FLAGS.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANTA_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target orvanta-demo orvanta-query scale_bench print_bench >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The same rows in SQLite, as any program would load them: the schema and CSV that
# mdbtools export, and the indexes a maintainer would add for the brand lookups.
load_into_sqlite() {
    local mdb=$1 db=$2
    mdb-schema "$mdb" sqlite | sqlite3 "$db"
    for table in Agencias MARCAS; do
        mdb-export "$mdb" "$table" >"$work/$table.csv"
        sqlite3 "$db" ".import --csv --skip 1 $work/$table.csv $table"
    done
    sqlite3 "$db" "CREATE INDEX brandsOfAgency ON MARCAS (CDSIGLA, CDAGENCIA);
                   CREATE INDEX agenciesOfBrand ON MARCAS (DSMARCA); ANALYZE;"
    rm -f "$work"/*.csv
}

for agencies in 3000 100000; do
    mkdir -p "$work/$agencies"
    "$build/bin/orvanta-demo" "$work/$agencies/Agencias.mdb" \
        --agencies "$agencies" --brands-per-agency 5 --seed 1
    load_into_sqlite "$work/$agencies/Agencias.mdb" "$work/$agencies/Agencias.sqlite"
done

"$build/bin/scale_bench" "$work" "$build/bin/orvanta-query" \
    --benchmark_counters_tabular=true ${BENCHMARK_FLAGS:-}
echo
echo "Printing on the PDF surface (per_entry must not grow with the size):"
"$build/bin/print_bench" ${BENCHMARK_FLAGS:-}
