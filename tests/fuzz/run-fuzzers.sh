#!/usr/bin/env bash
# Runs each fuzz target for a bounded time (default 60 seconds each) in a clang build with
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer, every library instrumented.
#   tests/fuzz/run-fuzzers.sh [SECONDS]
# Inputs that crash a target are kept under tests/fuzz/crashes/<target>/ (not committed:
# once understood, copy each to the folder of its target under tests/fuzz/regressions/:
# database-file/, jet-text/, decoder-answer/ or query/, which the normal test suite
# replays). Each target's log is left in the build directory. The corpora grow across runs
# in the build directory, FUZZ_BUILD (default build-fuzz/ next to the sources).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
here=$root/tests/fuzz
seconds=${1:-60}
build=${FUZZ_BUILD:-$root/build-fuzz}
# The shared fixtures' folder, as for the tests: ORVANTA_SHARED_FIXTURES, or the one beside
# the clone. With ORVANTA_REQUIRE_SHARED_FIXTURES on (CI), a missing seed file is an error.
fixtures=${ORVANTA_SHARED_FIXTURES:-$root/../shared/fixtures}
case ${ORVANTA_REQUIRE_SHARED_FIXTURES:-OFF} in
    ON | on | 1 | TRUE | true | YES | yes)
        if [ ! -f "$fixtures/realistic-3k.mdb" ]; then
            echo "shared fixtures are required and $fixtures/realistic-3k.mdb is missing" >&2
            exit 1
        fi
        ;;
esac

instrumented=-fsanitize=fuzzer-no-link
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORVANTA_FUZZ=ON -DORVANTA_SANITIZE=ON -DORVANTA_GUI=OFF -DORVANTA_BENCH=OFF \
    -DCMAKE_C_FLAGS="$instrumented" -DCMAKE_CXX_FLAGS="$instrumented" >/dev/null
cmake --build "$build" -j "$(nproc)" \
    --target database_file_fuzzer jet_image_fuzzer jet_text_fuzzer decoder_answer_fuzzer query_fuzzer orvanta-demo orvanta-mkmdb >/dev/null

# Seeds: small files of our own writer (one with awkward values), the head of the file
# written by another tool when the shared fixtures are there (its header, catalogue, table
# and index definitions and first data pages: the whole file is too slow to mutate), and
# every kept regression input.
seed_database_files() {
    local corpus=$1 scratch
    scratch=$(mktemp -d)
    "$build/bin/orvanta-demo" "$corpus/seed-demo-2.mdb" --agencies 2 --brands-per-agency 1
    "$build/bin/orvanta-demo" "$corpus/seed-demo-40.mdb" --agencies 40 --brands-per-agency 3 --seed 7
    printf '%s\n' 'DSAGENCIA:text(50),CDSIGLA:text(10),CDAGENCIA:long,CDSUCUR:long,TPAGENCIA:text(2),IT_REGVOL:text(1),CAL1:text' \
        '"Viajes ""Ñandú"", S.L.",RUDAX,1,0,MI,S,"Calle Mayor, 1"' \
        ',RUDAX,2,1,MI,S,' \
        'Über Reisen,CV,-2147483648,2147483647,MA,N,x' >"$scratch/Agencias.csv"
    printf '%s\n' 'DSMARCA:text(50),CDSIGLA:text(10),CDAGENCIA:long' 'Sol y Playa,RUDAX,1' ',RUDAX,2' >"$scratch/MARCAS.csv"
    "$build/bin/orvanta-mkmdb" "$corpus/seed-awkward-values.mdb" "$scratch/Agencias.csv" "$scratch/MARCAS.csv"
    rm -rf "$scratch"
    if [ -f "$fixtures/realistic-3k.mdb" ]; then
        head -c $((48 * 4096)) "$fixtures/realistic-3k.mdb" >"$corpus/seed-realistic-3k-head.mdb"
    fi
}

# TARGET INPUTS: INPUTS names the seeds, the kept regressions and the crash folder.
run_target() {
    local target=$1 inputs=$2 corpus=$build/fuzz-corpus/$1 crashes=$here/crashes/$1
    mkdir -p "$corpus" "$crashes"
    cp "$here/regressions/$inputs"/* "$corpus/"
    if [ -d "$here/seeds/$inputs" ]; then
        cp "$here/seeds/$inputs"/* "$corpus/"
    fi
    if [ "$inputs" = database-file ]; then
        seed_database_files "$corpus"
    fi
    echo "== $target: $seconds s"
    # Fork mode goes on after a crash, keeping each crashing input, until the time is up.
    "$build/bin/$target" "$corpus" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 \
        -ignore_ooms=1 -max_total_time="$seconds" -timeout=60 -max_len=262144 \
        -rss_limit_mb=4096 -artifact_prefix="$crashes/" >"$build/$target.log" 2>&1 || true
    grep -E '^#[0-9]+' "$build/$target.log" | tail -1
    grep -E '^(SUMMARY|==[0-9]+==ERROR)' "$build/$target.log" | sort | uniq -c || true
}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_target database_file_fuzzer database-file
run_target jet_image_fuzzer database-file
run_target jet_text_fuzzer jet-text
run_target decoder_answer_fuzzer decoder-answer
run_target query_fuzzer query

found=$(find "$here/crashes" -type f | wc -l)
echo "inputs kept under tests/fuzz/crashes/: $found"
find "$here/crashes" -type f
