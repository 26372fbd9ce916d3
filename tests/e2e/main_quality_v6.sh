#!/usr/bin/env bash
# Connection quality over IPv6 alone: pga0 has an IPv4 address but no IPv4
# default route, and an IPv6 default route through the peer's link-local
# address. Wine 8 lists no IPv6 gateway in the adapter's address records (and
# its IPv6 route table is empty), so there the adapter asks nobody: its panel
# has no latency line, no box, no balloon. Where the records give the gateway
# the panel has the line: with the IPv6 echo calls stubs (Wine's answer
# error 120), every request lost without a box, "no answer, loss 100 %" and
# after 10 s one balloon naming the gateway with its zone; where the echo is
# really sent the peer's kernel answers, a round trip with no loss.
set -uo pipefail
. "$(dirname "$0")/lib/session.sh"
e2e_setup "$@"

e2e_pairs 1
ns_a sysctl -qw net.ipv6.conf.pga0.disable_ipv6=0 || e2e_fail "cannot turn IPv6 on for pga0"
ns_b sysctl -qw net.ipv6.conf.pgb0.disable_ipv6=0 || e2e_fail "cannot turn IPv6 on for pgb0"
ns_a ip -6 addr add fe80::1/64 dev pga0 nodad || e2e_fail "cannot address pga0"
ns_b ip -6 addr add fe80::2/64 dev pgb0 nodad || e2e_fail "cannot address pgb0"
ns_a ip -6 route add default via fe80::2 dev pga0 || e2e_fail "cannot add the IPv6 default route"
ns_a ip route show default | grep -q . && e2e_fail "pga0 has an IPv4 default route"
zone=$(ns_ifindex pga0)
e2e_wine_start

e2e_watch_balloons 120

e2e_start_one
# Fifteen seconds: past the ten that begin an outage.
sleep 15
e2e_dump figures || e2e_fail "no dump"
e2e_py state "$E2E_WORK/figures.json" --count "1 network adapter(s) found" >/dev/null ||
    e2e_fail "the main window is not as it was (an error box?)"
if ! line=$(e2e_py label "$E2E_WORK/figures.json" pga0 "Latency: "); then
    line="(none)"
elif [ "$line" = "no answer, loss 100 %" ]; then
    e2e_wait_balloons 1 20 || e2e_fail "no balloon 35 s after the start"
    sleep 5 # time for any balloon too many
fi
echo "panel: Latency: $line"
shown=$(python3 -c '
import json, sys
print("\n".join(l["text"] for l in map(json.loads, (x for x in open(sys.argv[1]) if x.startswith("{"))) if "text" in l))
' "$E2E_BALLOONS")
echo "balloons: $shown"
case "$line" in
"(none)") [ -z "$shown" ] || e2e_fail "a balloon for an adapter that asks nobody: $shown" ;;
"no answer, loss 100 %")
    [[ "$shown" == "No answer from the gateway of pga0 (fe80::2%$zone) since "* ]] ||
        e2e_fail "the balloon does not name the IPv6 gateway fe80::2%$zone: $shown"
    [ "$(e2e_balloons)" -eq 1 ] || e2e_fail "not exactly one balloon"
    ;;
"< 1 ms, loss 0 %" | [0-9]*" ms, loss 0 %")
    [ -z "$shown" ] || e2e_fail "a balloon while the gateway answers: $shown"
    ;;
*) e2e_fail "pga0 reads 'Latency: $line'" ;;
esac
e2e_stop_program
echo "passed: IPv6 alone; pga0's latency line: $line"
