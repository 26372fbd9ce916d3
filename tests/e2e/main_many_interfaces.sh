#!/usr/bin/env bash
# More than 128 interfaces (140 bridges, then one veth pair, whose row comes
# last in index order, far beyond the 32 measured slots of a fixed table): no
# error box, a panel for every adapter, and live figures on that last adapter
# that match the kernel's.
set -uo pipefail
. "$(dirname "$0")/lib/session.sh"
e2e_setup "$@"

BRIDGES=140
ns_add_bridges $BRIDGES || e2e_fail "cannot add bridges"
e2e_pairs 1
e2e_wine_start
e2e_driver iftable >"$E2E_WORK/probe.log" || e2e_fail "probe failed"
e2e_py iftable-rows "$E2E_WORK/probe.log" $((BRIDGES + 2)) ||
    e2e_fail "the service does not report every interface"

T=$E2E_LIB/traffic.py
e2e_bg sink-a python3 "$T" sink 9000 120
e2e_bg_b sink-b python3 "$T" sink 9000 120
sleep 0.3
e2e_sample 120 pga0
e2e_bg_b send-b0 python3 "$T" send "$(ns_addr 0 a)" 9000 1000 20 110
e2e_bg send-a0 python3 "$T" send "$(ns_addr 0 b)" 9000 500 10 110

e2e_start_program
want="$((BRIDGES + 1)) network adapter(s) found"
e2e_poll 40 window window "$want" pga0 pgbr1 pgbr$BRIDGES --min-panels $((BRIDGES + 1)) ||
    { e2e_py window "$E2E_WORK/window.json" "$want" pga0 pgbr1 pgbr$BRIDGES \
        --min-panels $((BRIDGES + 1)); e2e_fail "window with $((BRIDGES + 1)) adapters"; }
e2e_poll 30 live has-rates pga0 || e2e_fail "no figures on the adapter beyond position 32"
sleep 3
for i in 1 2; do
    e2e_dump "rates$i" || e2e_fail "dump failed"
    e2e_py rates "$E2E_WORK/kernel.log" 1 "$E2E_WORK/rates$i.json" pga0 ||
        e2e_fail "figures beyond position 32 differ from the kernel's (read $i)"
    sleep 1.3
done
e2e_stop_program
echo "passed: more than 128 interfaces"
