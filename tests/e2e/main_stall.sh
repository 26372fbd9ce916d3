#!/usr/bin/env bash
# The program held still for 40 s (SIGSTOP and SIGCONT of its process, as
# modern standby, a paused virtual machine or a starved machine do) while
# about 200 KB/s keep arriving: after the thaw no rate or average it shows
# reads above 1.2 times the kernel's, the figures match the kernel's again,
# and the usage history counts every byte the kernel counted.
set -uo pipefail
. "$(dirname "$0")/lib/session.sh"
e2e_open 1 "$@"
e2e_setting "Show details" 1

FOLDER=$E2E_APPDATA
FILE="$FOLDER/usage.csv"
rx() { ns_rx pga0; }

T=$E2E_LIB/traffic.py
e2e_bg sink-a python3 "$T" sink 9000 150
sleep 0.3
k0=$(rx)
e2e_start_program
grep -qi pulsegauge "/proc/$PROGRAM_PID/cmdline" 2>/dev/null ||
    e2e_fail "process $PROGRAM_PID is not the program: $(tr '\0' ' ' <"/proc/$PROGRAM_PID/cmdline")"
e2e_poll 20 window window "1 network adapter(s) found" pga0 || e2e_fail "window"
e2e_sample 140 pga0
# 200 datagrams of 1000 bytes a second (1042 on the wire): about 203 KB/s.
e2e_bg_b send-b0 python3 "$T" send "$(ns_addr 0 a)" 9000 1000 200 110
SENDER_PID=${NS_EXTRA_PIDS[-1]}
e2e_poll 20 live has-rates pga0 || e2e_fail "rates never shown"
sleep 6
e2e_dump before && e2e_py rates "$E2E_WORK/kernel.log" 1 "$E2E_WORK/before.json" --64 pga0 ||
    e2e_fail "figures before the stall differ from the kernel's"

kill -STOP "$PROGRAM_PID" || e2e_fail "cannot stop the program"
sleep 40
kill -CONT "$PROGRAM_PID" || e2e_fail "cannot continue the program"

# Every figure shown from the thaw on, read as fast as the driver goes.
end=$((SECONDS + 8))
n=0
while [ $SECONDS -lt $end ]; do
    n=$((n + 1))
    e2e_dump "thaw$n" || continue
    e2e_py at-most "$E2E_WORK/kernel.log" "$E2E_WORK/thaw$n.json" 1.2 pga0 ||
        e2e_fail "read $n after the thaw shows a spike"
done
e2e_dump after && e2e_py rates "$E2E_WORK/kernel.log" 1 "$E2E_WORK/after.json" --64 pga0 ||
    e2e_fail "figures after the stall differ from the kernel's"

# The traffic ends, and a tick or two follows before the exit.
kill "$SENDER_PID" 2>/dev/null
sleep 2.5
e2e_driver menu "E&xit" >/dev/null || e2e_fail "no E&xit menu item"
e2e_wait_exit "$PROGRAM_PID" 20 "E&xit"
k1=$(rx)
today=$(date +%F)
counted=$(python3 "$E2E_LIB/usage_file.py" received "$FILE" "$today" pga0)
echo "usage: file $counted, kernel $((k1 - k0)) over the program's run"
# All the traffic fell within the program's run: only stray packets may differ.
diff=$(((k1 - k0) - counted))
[ "${diff#-}" -le 4096 ] || e2e_fail "the file says $counted, the kernel $((k1 - k0))"
echo "passed: a 40 s stall under traffic ($n reads after it)"
