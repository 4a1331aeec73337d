#!/usr/bin/env bash
# Converts a directory file into SQLite as a user of SQLite would: the schema and the CSV
# that mdbtools export, imported by the sqlite3 tool, then an index on every column the
# window's queries join and filter on by equality, and ANALYZE. The benchmarks time this
# too: it is what SQLite's figures cost first.
#   bench/convert-to-sqlite.sh AGENCIAS.MDB OUT.sqlite   (OUT.sqlite is replaced)
set -euo pipefail
mdb=${1:?usage: convert-to-sqlite.sh AGENCIAS.MDB OUT.sqlite}
db=${2:?usage: convert-to-sqlite.sh AGENCIAS.MDB OUT.sqlite}
csv=$(mktemp -d "$(dirname "$db")/csv.XXXXXX")
trap 'rm -rf "$csv"' EXIT

rm -f "$db"
mdb-schema "$mdb" sqlite | sqlite3 "$db"
for table in Agencias MARCAS; do
    mdb-export "$mdb" "$table" >"$csv/$table.csv"
    sqlite3 "$db" ".import --csv --skip 1 $csv/$table.csv $table"
done
# The brand search joins MARCAS to Agencias on both codes and filters on the brand; the
# agency's brands filter MARCAS on both codes.
sqlite3 "$db" "CREATE INDEX brandsByName ON MARCAS (DSMARCA);
               CREATE INDEX brandsOfAgency ON MARCAS (CDAGENCIA, CDSIGLA);
               CREATE INDEX agencyByCodes ON Agencias (CDAGENCIA, CDSIGLA);
               ANALYZE;"
