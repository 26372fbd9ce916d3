#!/usr/bin/env bash
# Stored update speed Medium ("Update speed" = 1): the panels use the
# per-second wording, and the figure is the kernel's delta over 4 seconds
# divided by 4. The senders start before the program, but under load they
# may send their first datagram only after its first read, while the fresh
# veth pair's counters still read 0: that first period's traffic must show.
set -uo pipefail
. "$(dirname "$0")/lib/session.sh"
e2e_open 1 "$@"
e2e_setting "Update speed" 1

T=$E2E_LIB/traffic.py
e2e_bg sink-a python3 "$T" sink 9000 90
e2e_bg_b sink-b python3 "$T" sink 9000 90
sleep 0.3
e2e_sample 90 pga0
e2e_bg_b send-b0 python3 "$T" send "$(ns_addr 0 a)" 9000 1200 25 80
e2e_bg send-a0 python3 "$T" send "$(ns_addr 0 b)" 9000 400 10 80

e2e_start_program
e2e_poll 20 window window "1 network adapter(s) found" pga0 || e2e_fail "window"
e2e_poll 20 live has-rates pga0 || e2e_fail "rates never shown"
sleep 5
for i in 1 2; do
    e2e_dump "rates$i" || e2e_fail "dump failed"
    e2e_py rates "$E2E_WORK/kernel.log" 4 "$E2E_WORK/rates$i.json" pga0 ||
        e2e_fail "medium-speed figures differ from the kernel's (read $i)"
    sleep 2.5
done
e2e_stop_program
echo "passed: medium speed"
