#!/usr/bin/env bash
# Starts the real program under the running Wine session and checks the
# single instance: a second start ends at once and brings the first one's
# window forward; after the first exits, a new start is the first again; the
# quiet switch counts only as the whole first parameter.
# Usage: single_instance.sh pulsegauge.exe probe.exe  (WINEPREFIX and DISPLAY set)
set -uo pipefail
exe=$1
probe=$2
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
    echo "single_instance: no Wine session; run through scripts/test.sh" >&2
    exit 2
fi
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

failures=0
first_pid=
cleanup() {
    if [ -n "$first_pid" ] && kill -0 "$first_pid" 2>/dev/null; then
        wine "$probe" close >/dev/null 2>&1
        sleep 1
        kill "$first_pid" 2>/dev/null
    fi
}
trap cleanup EXIT

step() { echo "$(date +%T) $*"; }
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
state() { wine "$probe" state 2>/dev/null | tr -d '\r'; }
# wait_state PATTERN: polls the window's state until it matches (up to ~20 s).
wait_state() {
    local s
    for _ in $(seq 1 100); do
        s=$(state)
        [[ $s == *$1* ]] && return 0
        sleep 0.2
    done
    echo "last state: $s" >&2
    return 1
}
start_first() {
    wine "$exe" "$@" >/dev/null 2>&1 &
    first_pid=$!
    wait_state "found=1" || fail "start $* made no main window"
}
# stop_first: a plain close ends the program; the process must go.
stop_first() {
    wine "$probe" close >/dev/null 2>&1
    for _ in $(seq 1 100); do
        kill -0 "$first_pid" 2>/dev/null || break
        sleep 0.2
    done
    if kill -0 "$first_pid" 2>/dev/null; then
        fail "the first instance did not end on WM_CLOSE"
        kill "$first_pid" 2>/dev/null
    fi
    wait "$first_pid" 2>/dev/null
    first_pid=
    wait_state "found=0" || fail "the main window outlived its process"
}
# second_start ARGS: must end by itself, quickly, with status 0.
second_start() {
    timeout 30 wine "$exe" "$@" >/dev/null 2>&1
    local rc=$?
    [ $rc -eq 0 ] || fail "second start $* ended with status $rc"
}

step "A normal first start"
# A normal first start shows the window.
start_first
wait_state "visible=1" || fail "a plain start is not shown"

step "Hidden in the notification area"
# Hidden in the notification area: a second start (quiet or not) shows it.
wine "$probe" hide >/dev/null 2>&1
wait_state "visible=0" || fail "the close box did not hide the window"
kill -0 "$first_pid" 2>/dev/null || fail "the close box ended the program"
second_start -quiet
wait_state "visible=1 iconic=0 foreground=1" || fail "a second start did not show the hidden window"

step "Minimized"
# Minimized: a second start restores it and brings it forward.
wine "$probe" minimize >/dev/null 2>&1
wait_state "iconic=1" || fail "the window did not minimize"
second_start
wait_state "visible=1 iconic=0 foreground=1" || fail "a second start did not restore the minimized window"

step "Shown"
# Shown: a second start brings it forward and leaves it shown.
second_start
wait_state "visible=1 iconic=0 foreground=1" || fail "a second start lost the shown window"

step "After the first exits"
# After the first exits, a new start is the first instance again; this one quiet.
stop_first
start_first -QUIET
sleep 1
wait_state "visible=0" || fail "-QUIET started shown"
second_start
wait_state "visible=1 iconic=0 foreground=1" || fail "a second start did not show the quiet instance"
stop_first

step "Anything but"
# Anything but the whole switch in first place starts shown.
for args in "/quiet" "--quiet" "-quiet " "x -quiet"; do
    # shellcheck disable=SC2086
    if [ "$args" = "x -quiet" ]; then start_first x -quiet; else start_first "$args"; fi
    wait_state "visible=1" || fail "start with [$args] stayed hidden"
    stop_first
done

step "Two starts"
# Two starts in quick succession: one of them ends by itself, the other one
# is the first instance and keeps running. (Whether it is shown depends on
# whether the other found its window already, so that is not checked.)
wine "$exe" -quiet >/dev/null 2>&1 &
pid_a=$!
wine "$exe" -quiet >/dev/null 2>&1 &
pid_b=$!
ended=
for _ in $(seq 1 150); do
    if ! kill -0 "$pid_a" 2>/dev/null; then ended=a; first_pid=$pid_b; break; fi
    if ! kill -0 "$pid_b" 2>/dev/null; then ended=b; first_pid=$pid_a; break; fi
    sleep 0.2
done
if [ -z "$ended" ]; then
    fail "of two quick starts neither ended"
    first_pid=$pid_a
    kill "$pid_b" 2>/dev/null
else
    wait_state "found=1" || fail "the remaining quick start has no main window"
    kill -0 "$first_pid" 2>/dev/null || fail "both quick starts ended"
fi
stop_first

if [ $failures -ne 0 ]; then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "single instance: all checks passed"
