#!/usr/bin/env bash
# The decoding program under valgrind's memcheck, traced from orvanta-query as the program
# starts it: every table of every Access file of the shared fixtures, whole, then damaged
# copies of the 3,000-agency file (pages zeroed, a bit flipped, cut short) and the damaged
# files kept for the fuzz targets. No process of any run may report an invalid read or
# write, a use of uninitialised memory or a definite leak, nor end by a signal of its own;
# what the engine says of the file (its rows or a message) is not judged here.
#   decoder_memcheck_test.sh QUERY_PROGRAM FIXTURES_DIR REGRESSIONS_DIR REQUIRED(0|1)
set -euo pipefail
query=$1
fixtures=$2
regressions=$3
required=$4

if ! command -v valgrind >/dev/null; then
    echo "valgrind is not installed: skipped"
    exit 0
fi
if [ ! -d "$fixtures/access" ] || [ ! -f "$fixtures/realistic-3k.mdb" ]; then
    if [ "$required" = 1 ]; then
        echo "shared fixtures are required and missing ($fixtures)" >&2
        exit 1
    fi
    echo "shared fixtures missing ($fixtures): skipped"
    exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One line a run: the file and the query, tab-separated.
runs=$work/runs
for file in "$fixtures"/access/*.mdb "$fixtures"/access/*.accdb; do
    while IFS= read -r table; do
        # mdb-export stops when head has its line, and so ends by SIGPIPE.
        columns=$( (mdb-export "$file" "$table" 2>/dev/null || true) | head -1 | sed 's/\([^,]*\)/[\1]/g')
        printf '%s\tSELECT %s FROM [%s]\n' "$file" "$columns" "$table" >>"$runs"
    done < <(mdb-tables -1 "$file")
done

# Each table alone (its catalog's decoder decodes it), and both joined (the second by a
# decoder of its own).
agencies="SELECT DSAGENCIA, CDSIGLA, CDAGENCIA, CDSUCUR, CAL1, TELEFONO, OBSERVACIONES FROM Agencias"
brands="SELECT DSMARCA, CDSIGLA, CDAGENCIA FROM MARCAS"
joined="SELECT DSAGENCIA, DSMARCA FROM Agencias, MARCAS WHERE Agencias.CDSIGLA = MARCAS.CDSIGLA AND Agencias.CDAGENCIA = MARCAS.CDAGENCIA"
sound=$fixtures/realistic-3k.mdb
page=4096
pages=$(($(stat -c %s "$sound") / page))
damaged() {  # NAME: a copy of the sound file, to be damaged by the caller
    cp "$sound" "$work/$1.mdb"
    echo "$work/$1.mdb"
}
# The header, the catalog, a usage map and data pages of both tables, the last page.
for number in 0 1 2 3 4 5 86 $((pages / 2)) $((pages - 1)); do
    copy=$(damaged "zero-$number")
    dd if=/dev/zero of="$copy" bs=$page seek="$number" count=1 conv=notrunc status=none
done
# Bit 5 of a row offset of a data page of Agencias.
copy=$(damaged flipped-row-offset)
offset=$((0x4469b))
byte=$(od -An -tu1 -j "$offset" -N1 "$copy")
printf "\\x$(printf %02x $((byte ^ 32)))" | dd of="$copy" bs=1 seek="$offset" count=1 \
    conv=notrunc status=none
copy=$(damaged cut-in-half)
truncate -s $((pages / 2 * page + 1000)) "$copy"
for copy in "$work"/*.mdb "$regressions"/*.mdb; do
    printf '%s\t%s\n' "$copy" "$agencies" "$copy" "$brands" "$copy" "$joined" >>"$runs"
done

# Each run's processes log apart; a log is kept only when memcheck found something.
run_one() {
    local file=$1 sql=$2 logs
    logs=$(mktemp -d "$work/log.XXXXXX")
    local status=0
    valgrind --tool=memcheck --trace-children=yes --error-exitcode=99 --leak-check=full \
        --errors-for-leak-kinds=definite --show-leak-kinds=definite \
        --log-file="$logs/%p" "$query" "$file" "$sql" \
        >/dev/null 2>"$logs/stderr" || status=$?
    if [ "$status" -gt 1 ] || grep -qs -e 'ERROR SUMMARY: [1-9]' -e 'Process terminating' \
        "$logs"/[0-9]*; then
        echo "FAILED (exit $status): $file: $sql" >&2
        cat "$logs"/* >&2
        return 1
    fi
    rm -rf "$logs"
}
export -f run_one
export query work

failed=0
# Two at a time, as two processors allow.
tr '\t\n' '\0\0' <"$runs" | xargs -0 -n 2 -P 2 bash -c 'run_one "$@"' _ || failed=1
total=$(wc -l <"$runs")
if [ "$failed" -ne 0 ]; then
    echo "memcheck found faults in the decoding of some of $total reads" >&2
    exit 1
fi
echo "memcheck: $total reads clean"
