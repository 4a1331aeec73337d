#!/usr/bin/env bash
# The decoding program starts for every decode and links only what decoding needs: neither
# the query engine nor ICU, whose libraries it would otherwise load at every start. Checks
# the libraries the built program asks for and, in a Ninja tree, the command that links it,
# where a library that the linker would drop as unused still shows.
#   decoder_links_test.sh DECODER BUILD_DIR [NINJA]
set -euo pipefail
decoder=$1
build_dir=$2
ninja=${3:-}

needed=$(readelf -d "$decoder" | grep '(NEEDED)' || true)
if ! grep -qF 'libc.so' <<<"$needed"; then
    echo "readelf lists no C library for $decoder:" >&2
    echo "$needed" >&2
    exit 1
fi
if grep -F 'libicu' <<<"$needed" >&2; then
    echo "the decoder needs ICU at run time" >&2
    exit 1
fi

if [ -n "$ninja" ] && [ -f "$build_dir/build.ninja" ]; then
    target=$(realpath --relative-to="$build_dir" "$decoder")
    link=$("$ninja" -C "$build_dir" -t commands "$target" | tail -n 1)
    if ! grep -qF -- "-o $target" <<<"$link"; then
        echo "no link command for $target: $link" >&2
        exit 1
    fi
    for forbidden in liborvanta_query. liborvanta_text_icu. libicu -licu; do
        if grep -qF -- "$forbidden" <<<"$link"; then
            echo "the decoder is linked with $forbidden: $link" >&2
            exit 1
        fi
    done
fi
