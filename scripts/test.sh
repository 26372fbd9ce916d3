#!/usr/bin/env bash
# Builds and runs every test: the portable core natively (ASan + UBSan), then
# the Windows build under Wine (core tests again, Win32 tests, end-to-end tests);
# the Windows build with clang only has to compile warning-free.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/deps.sh

jobs=$(nproc)
cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs"
ctest --preset native -j "$jobs"

# Bad input: the fuzz targets for a bounded time (longer by hand: scripts/fuzz.sh 600).
mkdir -p build
if ! PG_FUZZ_BUILD="$root/build/fuzz" scripts/fuzz.sh "${PG_FUZZ_SECONDS:-15}" >build/fuzz.log 2>&1; then
    # The failing target's own lines first: its log ends with the last target's statistics.
    grep -E '^== |^fuzz: |invariant|ERROR|SUMMARY|Test unit written' build/fuzz.log || true
    tail -n 20 build/fuzz.log
    echo "test: fuzzing failed (build/fuzz.log)" >&2
    exit 1
fi
grep -E '^== |Done [0-9]+ runs' build/fuzz.log || true

cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
# The same program and tests with a second compiler, warnings as errors (built, not run).
cmake --preset clang >/dev/null
cmake --build --preset clang -j "$jobs"

. scripts/lib/wine.sh
session="$root/build/wine-test-session"
trap 'pg_wine_stop "$session"' EXIT
pg_wine_start "$session"
# Win32 tests share one desktop and notification area: run them one at a time.
ctest --preset windows "$@"

# The release files as a user gets them (scripts/package.sh), each installed,
# run and removed in a Wine session of its own.
PG_DIST="$root/build/dist" scripts/package.sh
tests/package/run.sh --dist "$root/build/dist" --work "$root/build/package-tests" \
    --driver "$root/build/windows/tests/win/e2e/pg_e2e_driver.exe"
