#!/usr/bin/env bash
# Checks the include rule: every quoted include names a header beside its includer (bare) or
# its path under one include root (src/, testing/, tools/, tests/) that the includer's top
# folder may reach, lowest layer first: src sees src; testing adds itself; tools adds itself;
# tests and bench see all four. Libraries keep their internals: libmdb's header and the
# code that calls libmdb stay in src/data/jet/libmdb, included only from src/data/jet (and by
# the Jet tests and fuzz harness, which test that code), and outside src/data/jet and the
# tests (which may check the library's own messages) the Jet library shows JetEngine.h only. CMake files add no include folder but the
# roots (cmake/OrvantaIncludeRoots.cmake) and list their sources and subfolders.
# Usage: check-includes.sh [REPO]; prints each violation, exits 1 when there is one.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

failures=0
fail() {
    echo "$1" >&2
    failures=$((failures + 1))
}

roots_seen_by() {
    case "$1" in
        src) echo "src" ;;
        testing) echo "src testing" ;;
        tools) echo "src testing tools" ;;
        tests | bench) echo "src testing tools tests" ;;
    esac
}

# Who may include a header of the Jet library's, besides the library itself.
check_jet_privacy() {
    local file=$1 target=$2 where=$3
    case "$file" in src/data/jet/* | tests/jet/* | tests/fuzz/*) return ;; esac
    case "$target" in
        data/jet/libmdb/*) fail "$where: \"$target\" is libmdb's side of the Jet library" ;;
        data/jet/JetEngine.h) ;;
        data/jet/*)
            case "$file" in tests/*) ;; *)
                fail "$where: \"$target\" is internal to the Jet library (use JetEngine.h)" ;;
            esac ;;
    esac
}

# Text is the lowest layer: the decoding program links it without anything above it.
check_text_layer() {
    local file=$1 target=$2 where=$3
    case "$file" in src/data/text/*) ;; *) return ;; esac
    case "$target" in
        data/text/*) ;;
        *) fail "$where: \"$target\" is above src/data/text, which includes only its own headers" ;;
    esac
}

check_include() {
    local file=$1 line=$2 target=$3 top=${1%%/*}
    local where="$file:$line"
    if [[ "$target" != */* && -f "$(dirname "$file")/$target" ]]; then
        return
    fi
    local found=""
    for root in $(roots_seen_by "$top"); do
        if [ -f "$root/$target" ]; then
            found="$found $root"
        fi
    done
    case "$found" in
        "") fail "$where: \"$target\" is neither beside it nor under a root it may include from" ;;
        *" "*" "*) fail "$where: \"$target\" is under more than one root:$found" ;;
        *)
            check_jet_privacy "$file" "$target" "$where"
            check_text_layer "$file" "$target" "$where"
            ;;
    esac
}

while IFS= read -r file; do
    while IFS=: read -r line target; do
        check_include "$file" "$line" "$target"
    done < <(grep -n -E '^\s*#\s*include\s*"' "$file" | sed -E 's/^([0-9]+):[^"]*"([^"]*)".*/\1:\2/')
done < <(find src testing tools tests bench -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) | sort)

# libmdb is called, and its header included, only in src/data/jet/libmdb (tests excepted:
# the text decoding test compares our decoding with libmdb's own).
while IFS= read -r hit; do
    fail "$hit: libmdb is used outside src/data/jet/libmdb"
done < <(grep -rn -E '\bmdb_[a-z_0-9]+\s*\(|<mdbtools\.h>' src testing tools bench \
    --include='*.h' --include='*.cpp' | grep -v '^src/data/jet/libmdb/' || true)

cmake_files=$(find . -path ./build -prune -o -path './build*' -prune -o \
    \( -name CMakeLists.txt -o -name '*.cmake' \) -type f -print | sort)
while IFS= read -r hit; do
    fail "$hit: include folders come from cmake/OrvantaIncludeRoots.cmake only"
done < <(grep -n -E '(target_)?include_directories\s*\(' $cmake_files |
    grep -v '^./cmake/OrvantaIncludeRoots.cmake:' || true)
while IFS= read -r hit; do
    fail "$hit: list sources and subfolders instead of discovering them"
done < <(grep -n -E 'file\s*\(\s*GLOB' $cmake_files || true)

if [ "$failures" -ne 0 ]; then
    echo "check-includes: $failures violation(s) of the include rule" >&2
    exit 1
fi
echo "check-includes: every include follows the rule"
