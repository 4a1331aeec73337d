#!/usr/bin/env bash
# Usage: no_test_doubles.sh PROGRAM DRIVER
# The program must hold none of the test doubles (they record or fail instead of printing
# and asking). The scenario driver links them, so finding them there shows that the search
# would see them in the program too.
set -euo pipefail
program=$1
driver=$2
doubles='orvanta::testing::|FailingSurface|RecordingSurface|RecordingMessageBoxes|ScenarioSurface'

# nm first, apart: a failing nm must fail the check, not read as "nothing found".
program_symbols=$(nm -C "$program")
driver_symbols=$(nm -C "$driver")

if ! grep -Eq "$doubles" <<<"$driver_symbols"; then
    echo "the doubles' symbols are not found even in $driver: the check sees nothing" >&2
    exit 1
fi
if found=$(grep -E "$doubles" <<<"$program_symbols"); then
    echo "$program holds test doubles:" >&2
    head -20 <<<"$found" >&2
    exit 1
fi
