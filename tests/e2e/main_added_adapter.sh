#!/usr/bin/env bash
# An interface added while the program runs appears after the refresh command
# ("&Refresh adapters list" through the menu where the menu can be read from
# another process, F5 otherwise), with live figures that match the kernel.
set -uo pipefail
. "$(dirname "$0")/lib/session.sh"
e2e_open 1 "$@"
T=$E2E_LIB/traffic.py
e2e_bg sink-a python3 "$T" sink 9000 90
e2e_bg_b sink-b python3 "$T" sink 9000 90

e2e_start_program
e2e_poll 20 before window "1 network adapter(s) found" pga0 ||
    { e2e_py window "$E2E_WORK/before.json" "1 network adapter(s) found" pga0; e2e_fail "start"; }

ns_add_pair 1 || e2e_fail "cannot add veth pair 1"
e2e_sample 60 pga0 pga1
e2e_bg_b send-b1 python3 "$T" send "$(ns_addr 1 a)" 9000 1000 30 50
e2e_bg send-a1 python3 "$T" send "$(ns_addr 1 b)" 9000 200 20 50
sleep 1
if e2e_driver menu "&Refresh adapters list" 2>"$E2E_WORK/menu.err"; then
    echo "refresh: through the menu"
else
    echo "refresh: F5 ($(cat "$E2E_WORK/menu.err"))"
    e2e_driver key 116 || e2e_fail "cannot post F5"
fi
e2e_poll 15 after window "2 network adapter(s) found" pga0 pga1 ||
    { e2e_py window "$E2E_WORK/after.json" "2 network adapter(s) found" pga0 pga1; e2e_fail "refresh"; }
e2e_poll 15 live has-rates pga1 || e2e_fail "no figures on the added adapter"
sleep 3
e2e_dump rates && e2e_py rates "$E2E_WORK/kernel.log" 1 "$E2E_WORK/rates.json" pga1 ||
    e2e_fail "added adapter's figures differ from the kernel's"
e2e_stop_program
echo "passed: added adapter after refresh"
