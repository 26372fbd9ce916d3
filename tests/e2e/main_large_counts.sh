#!/usr/bin/env bash
# More than 4 GiB into one adapter over TCP between the namespaces, bounded
# in bytes and seconds. At Very low speed (40 s periods) 128 MiB arrive each
# second, so a period holds 5 GiB, more than a 32-bit counter can; then at
# High speed as fast as the link goes. The received figures match the
# kernel's and never read 0 while the bytes flow, and "Total data received"
# is the kernel's full count within one tick's traffic.
set -uo pipefail
. "$(dirname "$0")/lib/session.sh"
e2e_open 1 "$@"
e2e_setting "Show details" 1
e2e_setting "Update speed" 3

T=$E2E_LIB/traffic.py
MIB=$((1 << 20))
e2e_bg sink-slow python3 "$T" tcp-sink 9100 100
e2e_bg sink-fast python3 "$T" tcp-sink 9101 100
e2e_sample 100 pga0
sleep 0.3
e2e_bg_b send-slow python3 "$T" tcp-send "$(ns_addr 0 a)" 9100 $((50 * 128 * MIB)) $((128 * MIB)) 52
slow_pid=${NS_EXTRA_PIDS[-1]}
e2e_start_program
e2e_poll 20 window window "1 network adapter(s) found" pga0 || e2e_fail "window"

received() { e2e_py label "$E2E_WORK/$1.json" pga0 "Total data received: "; }
# check NAME PERIOD FLAGS...: a dump right now against the kernel's counters.
check() {
    local name=$1 period=$2
    shift 2
    e2e_dump "$name" || e2e_fail "dump failed"
    e2e_py rates "$E2E_WORK/kernel.log" "$period" "$E2E_WORK/$name.json" --64 "$@" pga0 ||
        e2e_fail "figures of $name differ from the kernel's"
}

# Very low: the reset's redraw shows the total at the start; the first
# periodic redraw, 39 ticks later, shows the rate over the last 40 seconds.
# A change of the total sooner is a redraw of the window's own (a resize).
shown=$(received window) || e2e_fail "no total in the detailed view"
started=$SECONDS
while :; do
    e2e_dump slow || e2e_fail "dump failed"
    now=$(received slow) || e2e_fail "no total in the detailed view"
    if [ "$now" != "$shown" ]; then
        [ $((SECONDS - started)) -ge 30 ] && break
        shown=$now
    fi
    [ $((SECONDS - started)) -ge 55 ] && e2e_fail "no redraw at Very low speed within 55 s"
    sleep 0.3
done
e2e_py rates "$E2E_WORK/kernel.log" 40 "$E2E_WORK/slow.json" --64 --lag 2.5 --flowing pga0 ||
    e2e_fail "Very low speed figures differ from the kernel's"

# High: the next tick redraws; the bytes go as fast as the link takes them.
e2e_driver menu "&High" >/dev/null || e2e_fail "no &High menu item"
e2e_bg_b send-fast python3 "$T" tcp-send "$(ns_addr 0 a)" 9101 $((12288 * MIB)) 0 12
fast_pid=${NS_EXTRA_PIDS[-1]}
sleep 1.5
for i in 1 2 3 4 5 6; do
    kill -0 "$fast_pid" 2>/dev/null || break
    check "fast$i" 1 --lag 1.5 --flowing
    sleep 0.5
done
[ "${i:-0}" -gt 2 ] || e2e_fail "the fast stream ended before three reads ($(cat "$E2E_WORK/send-fast.log"))"
# Once both streams have ended, the total is the kernel's count.
wait_end=$((SECONDS + 30))
while kill -0 "$fast_pid" 2>/dev/null || kill -0 "$slow_pid" 2>/dev/null; do
    [ $SECONDS -ge $wait_end ] && e2e_fail "the streams did not end"
    sleep 0.2
done
sleep 2.5
check quiet 1 --lag 1.5
rx=$(awk '$1 == "pga0" { v = $3 } END { print v }' "$E2E_WORK/kernel.log")
[ "${#rx}" -ge 10 ] && [ "$rx" -gt $((4 << 30)) ] || e2e_fail "only $rx bytes arrived, not more than 4 GiB"
echo "received $rx bytes; shown: $(received quiet)"
e2e_stop_program
echo "passed: counts beyond 4 GiB"
