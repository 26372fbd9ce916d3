#!/usr/bin/env bash
# Runs the real-resolution test of win_main_tests in Wine sessions of its own
# whose LogPixels is 120 and 144 (a running session keeps its resolution for
# the processes it has, so each gets a fresh prefix).
#   real_dpi.sh TEST_EXE WORK_DIR
set -uo pipefail
exe=$1
work=$2
root=$(cd "$(dirname "$0")/../../.." && pwd)
unset WINEPREFIX DISPLAY
. "$root/scripts/lib/wine.sh"
session="$work/wine"
trap 'pg_wine_stop "$session"' EXIT
status=0
for ppi in 120 144; do
    mkdir -p "$work"
    pg_wine_start "$session" 1024x768 >"$work/start-$ppi.log" 2>&1 ||
        { echo "FAIL: no Wine session for $ppi (see $work/start-$ppi.log)"; exit 1; }
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$ppi" /f \
        </dev/null >/dev/null 2>&1 || { echo "FAIL: cannot set LogPixels"; exit 1; }
    echo "== $ppi pixels per inch"
    PG_REAL_PPI=$ppi wine "$exe" --gtest_filter='*RealScreenResolution*' --gtest_brief=1 \
        </dev/null || status=1
    pg_wine_stop "$session"
done
exit $status
