#!/usr/bin/env bash
# The machine "sleeps" for 20 s: the suspend message, the program held still
# (SIGSTOP and SIGCONT of its process) while the traffic stops and starts
# again, the two resume messages. The time asleep is a break, not 20 seconds
# of no traffic: after waking the average is not pulled down, no rate or
# average reads above 1.2 times the kernel's, and the figures match the
# kernel's again. The sender stops and starts only while the program is held,
# so that no second it measures outside the break is really quiet (a sender
# stopped before the suspend and started after the resume gave it such
# seconds, which rightly lowered the average: by 10 % on a busy machine).
set -uo pipefail
. "$(dirname "$0")/lib/session.sh"
e2e_open 1 "$@"
e2e_setting "Show details" 1

T=$E2E_LIB/traffic.py
e2e_bg sink-a python3 "$T" sink 9000 120
e2e_start_program
grep -qi pulsegauge "/proc/$PROGRAM_PID/cmdline" 2>/dev/null ||
    e2e_fail "process $PROGRAM_PID is not the program"
e2e_poll 20 window window "1 network adapter(s) found" pga0 || e2e_fail "window"
e2e_sample 100 pga0
e2e_bg_b send-b0 python3 "$T" send "$(ns_addr 0 a)" 9000 1000 200 80
SENDER_PID=${NS_EXTRA_PIDS[-1]}
e2e_poll 20 live has-rates pga0 || e2e_fail "rates never shown"
sleep 8
e2e_dump before && e2e_py rates "$E2E_WORK/kernel.log" 1 "$E2E_WORK/before.json" --64 pga0 ||
    e2e_fail "figures before the sleep differ from the kernel's"

# WM_POWERBROADCAST: PBT_APMSUSPEND, then PBT_APMRESUMEAUTOMATIC and PBT_APMRESUMESUSPEND.
e2e_driver message 0x218 4 0 >/dev/null || e2e_fail "cannot post the suspend message"
sleep 0.2
kill -STOP "$PROGRAM_PID" || e2e_fail "cannot stop the program"
kill "$SENDER_PID" 2>/dev/null
sleep 19
e2e_bg_b send-b1 python3 "$T" send "$(ns_addr 0 a)" 9000 1000 200 30
sleep 1
kill -CONT "$PROGRAM_PID" || e2e_fail "cannot continue the program"
e2e_driver message 0x218 18 0 >/dev/null || e2e_fail "cannot post the resume message"
e2e_driver message 0x218 7 0 >/dev/null || e2e_fail "cannot post the resume message"
sleep 1.5

end=$((SECONDS + 8))
n=0
while [ $SECONDS -lt $end ]; do
    n=$((n + 1))
    e2e_dump "wake$n" || continue
    e2e_py at-most "$E2E_WORK/kernel.log" "$E2E_WORK/wake$n.json" 1.2 pga0 \
        --avg-not-below "$E2E_WORK/before.json" ||
        e2e_fail "read $n after waking: a spike, or an average pulled down"
done
e2e_dump after && e2e_py rates "$E2E_WORK/kernel.log" 1 "$E2E_WORK/after.json" --64 pga0 ||
    e2e_fail "figures after waking differ from the kernel's"
e2e_stop_program
echo "passed: 20 s asleep under traffic ($n reads after it)"
