#!/usr/bin/env bash
# The harness itself, before the main window exists: inside a namespace with
# two veth interfaces carrying different known traffic, the interface table
# that Wine's IP Helper reports (through the driver's probe) must list exactly
# those interfaces and loopback, and its per-second counter deltas and totals
# must match the kernel's own counters.
set -uo pipefail
. "$(dirname "$0")/lib/session.sh"
e2e_open 2 "$@"

T=$E2E_LIB/traffic.py
e2e_bg sink-a python3 "$T" sink 9000 40
e2e_bg_b sink-b python3 "$T" sink 9000 40
sleep 0.3
# pga0 receives ~20.8 KB/s; pga1 sends ~17.1 KB/s and receives ~0.7 KB/s.
e2e_bg_b send-b0 python3 "$T" send "$(ns_addr 0 a)" 9000 1000 20 30
e2e_bg send-a1 python3 "$T" send "$(ns_addr 1 b)" 9000 300 50 30
e2e_bg_b send-b1 python3 "$T" send "$(ns_addr 1 a)" 9000 100 5 30
e2e_sample 30 pga0 pga1
sleep 2

e2e_driver iftable 8 1000 >"$E2E_WORK/probe.log" || e2e_fail "probe failed"
e2e_py smoke "$E2E_WORK/kernel.log" "$E2E_WORK/probe.log" \
    pga0="$(ns_ifindex pga0)" pga1="$(ns_ifindex pga1)" || e2e_fail "probe and kernel disagree"
echo "passed: interface table matches the kernel's counters"
