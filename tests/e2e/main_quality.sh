#!/usr/bin/env bash
# Connection quality against a real gateway: pga0's default route goes
# through the peer namespace, whose own echo replies are off; a responder of
# ours there answers each request after 40 ms and leaves every 4th
# unanswered. Once 60 requests have been read the panel reads 40 ms (Wine
# gives whole milliseconds; a slow machine a little more) and exactly 25 %
# loss, as any 60 requests in a row hold 15 lost. Then the gateway is silent
# for 15 s: exactly one pair of balloons, read from the real notification
# area, and one outage of 15 s (+-1) in quality.csv at exit.
set -uo pipefail
. "$(dirname "$0")/lib/session.sh"
e2e_setup "$@"

e2e_pairs 1
gateway=$(ns_addr 0 b)
ns_a ip route add default via "$gateway" dev pga0 || e2e_fail "cannot add the default route"
ns_b sysctl -qw net.ipv4.icmp_echo_ignore_all=1 || e2e_fail "cannot turn the peer's echo replies off"
e2e_wine_start

e2e_bg_b responder python3 "$E2E_LIB/echo_responder.py" 200 --delay 40 --lose-every 4 \
    --log "$E2E_WORK/requests.log"
RESPONDER_PID=${NS_EXTRA_PIDS[-1]}

e2e_watch_balloons 200

e2e_start_program
e2e_poll 20 started state --count "1 network adapter(s) found" ||
    e2e_fail "the main window does not list pga0"
latency() { e2e_py label "$E2E_WORK/$1.json" pga0 "Latency: "; }
e2e_poll 20 measured label pga0 "Latency: " || e2e_fail "pga0's panel has no latency line"

# 63 requests seen by the responder: at least 60 read by the program.
end=$((SECONDS + 90))
until [ "$(wc -l <"$E2E_WORK/requests.log")" -ge 63 ]; do
    [ $SECONDS -ge $end ] && e2e_fail "the responder saw $(wc -l <"$E2E_WORK/requests.log") requests in 90 s"
    sleep 0.5
done
e2e_dump figures || e2e_fail "no dump"
line=$(latency figures)
echo "panel: Latency: $line"
case "$line" in
"40 ms, loss 25 %" | "41 ms, loss 25 %" | "42 ms, loss 25 %") ;;
*) e2e_fail "pga0 reads 'Latency: $line', the responder answered after 40 ms and left 1 in 4" ;;
esac
[ "$(e2e_balloons)" -eq 0 ] || e2e_fail "a balloon before any outage"

# Silent for 15 s.
kill -USR1 "$RESPONDER_PID"
silent_from=$(date +%s)
sleep 15
kill -USR1 "$RESPONDER_PID"
e2e_wait_balloons 2 20 || e2e_fail "$(e2e_balloons) balloons 20 s after the gateway answered again"
sleep 12 # time for any balloon too many
e2e_driver menu "E&xit" >/dev/null || e2e_fail "no E&xit menu item"
e2e_driver wait-gone 20 >/dev/null || e2e_fail "main window still open 20 s after E&xit"
e2e_wait_exit "$PROGRAM_PID" 20 "E&xit"

folder=$E2E_APPDATA
python3 - "$E2E_BALLOONS" "$folder/quality.csv" "$gateway" "$silent_from" <<'PY' ||
import csv, json, sys, time
balloons, quality, gateway, silent_from = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
shown = [l["text"] for l in map(json.loads, (x for x in open(balloons) if x.startswith("{"))) if "text" in l]
print("balloons:", shown)
assert len(shown) == 2, f"{len(shown)} balloons"
began = f"No answer from the gateway of pga0 ({gateway}) since "
assert shown[0].startswith(began), shown[0]
# The first request left unanswered went out within a second after the silence began.
since = shown[0][len(began):]
allowed = {time.strftime("%H:%M:%S", time.localtime(silent_from + d)) for d in (-1, 0, 1, 2)}
assert since in allowed, f"since {since}, silence began {sorted(allowed)}"
ended = "pga0: the gateway answers again after "
assert shown[1].startswith(ended) and shown[1].endswith(" s"), shown[1]
assert 14 <= int(shown[1][len(ended):-2]) <= 16, shown[1]
rows = list(csv.DictReader(open(quality, newline="")))
print("quality.csv:", rows)
mine = [r for r in rows if r["description"] == "pga0"]
assert len(mine) == 1, rows
r = mine[0]
assert r["outages"] == "1", r
assert 14 <= int(r["outage_seconds"]) <= 16, r
assert int(r["requests"]) >= 75 and int(r["lost"]) >= 15 + 14, r
PY
    e2e_fail "balloons or quality.csv not as expected (see $E2E_BALLOONS)"
echo "passed: 40 ms and 25 % as the responder did; one pair of balloons and one outage of 15 s"
