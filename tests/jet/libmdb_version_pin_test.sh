#!/usr/bin/env bash
# Configuring against a libmdb other than the pinned one must stop with a message that names
# both versions, not build a reader that misreads files.
#   libmdb_version_pin_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

real_pc="$(pkg-config --variable=pcfiledir libmdb)/libmdb.pc"
mkdir "$work/pkgconfig"
sed 's/^Version:.*/Version: 1.0.1/' "$real_pc" >"$work/pkgconfig/libmdb.pc"

if PKG_CONFIG_PATH="$work/pkgconfig" cmake -S "$source_dir" -B "$work/build" -G Ninja \
    -DBUILD_TESTING=OFF >"$work/out.txt" 2>&1; then
    echo "configuring against libmdb 1.0.1 succeeded" >&2
    exit 1
fi
for expected in "libmdb 1.0.0" "found libmdb 1.0.1"; do
    if ! tr -s ' \n' ' ' <"$work/out.txt" | grep -qF "$expected"; then
        echo "the configure message does not say \"$expected\":" >&2
        cat "$work/out.txt" >&2
        exit 1
    fi
done
