#!/usr/bin/env bash
# Fails when a C++ source or header tracked by git is not formatted by the repo's .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 --dry-run --Werror
