#!/usr/bin/env bash
# A link that drops for 8 s and comes back: the panel's status reads the
# link down within a tick or two and "Connected" again after, in the same
# panel, without a rebuild; the rates
# and the totals then match the kernel's counters, the totals counting on
# from before the drop.
# Under Wine the interface table follows an interface's own state, not the
# carrier it loses when the peer goes down, and gives no media state (0):
# so the measured end is taken down, and it reads "Not connected" there (a
# pulled cable's and a lost wireless link's texts come from the media state,
# tested on scripted rows in tests/win/traffic).
set -uo pipefail
DOWN="Not connected"
. "$(dirname "$0")/lib/session.sh"
e2e_open 1 "$@"
e2e_setting "Show details" 1

T=$E2E_LIB/traffic.py
e2e_bg sink-a python3 "$T" sink 9000 90
e2e_sample 90 pga0
e2e_bg_b send-1 python3 "$T" send "$(ns_addr 0 a)" 9000 1000 100 12

e2e_start_program
e2e_poll 20 window window "1 network adapter(s) found" pga0 || e2e_fail "window"
e2e_poll 20 live has-rates pga0 || e2e_fail "rates never shown"
sleep 3
e2e_dump before && e2e_py rates "$E2E_WORK/kernel.log" 1 "$E2E_WORK/before.json" --64 pga0 ||
    e2e_fail "figures before the drop differ from the kernel's"
box=$(e2e_find box panel pga0) || e2e_fail "no panel pga0"
status() { e2e_py label "$E2E_WORK/$1.json" pga0 "Status: "; }
[ "$(status before)" = "Connected" ] || e2e_fail "status before the drop: $(status before)"

ns_a ip link set pga0 down || e2e_fail "cannot take the link down"
n=0
until e2e_dump down && [ "$(status down)" = "$DOWN" ]; do
    n=$((n + 1))
    [ "$n" -le 6 ] || e2e_fail "status still '$(status down)' 3 s after the link went down"
    sleep 0.5
done
for i in $(seq 1 8); do
    sleep 1
    e2e_dump "down$i" || continue
    [ "$(status "down$i")" = "$DOWN" ] ||
        e2e_fail "status '$(status "down$i")' while the link is down"
    [ "$(e2e_py find "$E2E_WORK/down$i.json" panel pga0)" = "$box" ] ||
        e2e_fail "the panel was made anew while the link was down"
done

ns_a ip link set pga0 up || e2e_fail "cannot bring the link back"
# Taking it down dropped the static neighbour: back before any traffic, no ARP.
ns_a ip neigh replace "$(ns_addr 0 b)" lladdr "$(_ns_field b pgb0 address)" dev pga0 nud permanent
n=0
until e2e_dump up && [ "$(status up)" = "Connected" ]; do
    n=$((n + 1))
    [ "$n" -le 6 ] || e2e_fail "status still '$(status up)' 3 s after the link came back"
    sleep 0.5
done
e2e_bg_b send-2 python3 "$T" send "$(ns_addr 0 a)" 9000 1000 150 20
sleep 5
e2e_dump after && e2e_py rates "$E2E_WORK/kernel.log" 1 "$E2E_WORK/after.json" --64 pga0 ||
    e2e_fail "figures after the link came back differ from the kernel's"
[ "$(e2e_py find "$E2E_WORK/after.json" panel pga0)" = "$box" ] ||
    e2e_fail "the panel was made anew when the link came back"
e2e_stop_program
echo "passed: a link down for 8 s and back"
