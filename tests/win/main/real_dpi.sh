#!/usr/bin/env bash
# Runs the real-resolution and real-taskbar tests of win_main_tests in Wine
# sessions of their own whose LogPixels is 96, 120 and 144 (a running session
# keeps its resolution for the processes it has, so each gets a fresh
# prefix). The taskbar stands before the tests start: a process keeps the
# work area it began with.
#   real_dpi.sh TEST_EXE WORK_DIR [TASKBAR_ICON_EXE]
# Without the icon program there is no taskbar (the taskbar tests skip).
set -uo pipefail
exe=$1
work=$2
icon_exe=${3:-}
root=$(cd "$(dirname "$0")/../../.." && pwd)
unset WINEPREFIX DISPLAY
. "$root/scripts/lib/wine.sh"
session="$work/wine"
icon_pid=""
stop_icon() {
    [ -n "$icon_pid" ] && kill "$icon_pid" 2>/dev/null
    icon_pid=""
}
trap 'stop_icon; pg_wine_stop "$session"' EXIT
status=0
for ppi in 96 120 144; do
    mkdir -p "$work"
    pg_wine_start "$session" >"$work/start-$ppi.log" 2>&1 ||
        { echo "FAIL: no Wine session for $ppi (see $work/start-$ppi.log)"; exit 1; }
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$ppi" /f \
        </dev/null >/dev/null 2>&1 || { echo "FAIL: cannot set LogPixels"; exit 1; }
    taskbar=()
    if [ -n "$icon_exe" ]; then
        wine "$icon_exe" </dev/null >"$work/icon-$ppi.log" 2>&1 &
        icon_pid=$!
        for _ in $(seq 1 200); do
            grep -q ready "$work/icon-$ppi.log" 2>/dev/null && break
            kill -0 "$icon_pid" 2>/dev/null || break
            sleep 0.05
        done
        grep -q ready "$work/icon-$ppi.log" ||
            { echo "FAIL: no taskbar at $ppi: $(cat "$work/icon-$ppi.log")"; exit 1; }
        taskbar=(PG_REAL_TASKBAR=1)
    fi
    echo "== $ppi pixels per inch"
    env PG_REAL_PPI="$ppi" "${taskbar[@]}" wine "$exe" \
        --gtest_filter='*RealScreenResolution*:*RealTaskbar*' --gtest_brief=1 </dev/null || status=1
    stop_icon
    pg_wine_stop "$session"
done
exit $status
