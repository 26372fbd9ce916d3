#!/usr/bin/env bash
# Builds and runs every test: the portable core natively (ASan + UBSan), then
# the Windows build under Wine (core tests again, Win32 tests, end-to-end tests).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/deps.sh

jobs=$(nproc)
cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs"
ctest --preset native -j "$jobs"

cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"

. scripts/lib/wine.sh
session="$root/build/wine-test-session"
trap 'pg_wine_stop "$session"' EXIT
pg_wine_start "$session"
# Win32 tests share one desktop and notification area: run them one at a time.
ctest --preset windows "$@"
