#!/usr/bin/env bash
# The usage history of the real program: about 100 MB arrive on one adapter,
# the program exits and starts again, about 50 MB more arrive, it exits; the
# file in the user's application data and the Usage window show what the
# kernel counted on that adapter today. Then the program is killed at random
# moments while it writes a year's file (a burst of "the machine sleeps"
# messages, each a whole write), 20 times: the file is whole every time.
set -uo pipefail
. "$(dirname "$0")/lib/session.sh"
e2e_open 1 "$@"

FOLDER=$E2E_APPDATA
FILE="$FOLDER/usage.csv"
usage() { python3 "$E2E_LIB/usage_file.py" "$@"; }
rx() { ns_rx pga0; }

start() { e2e_start_one; }
exit_program() {
    e2e_driver menu "E&xit" >/dev/null || e2e_fail "no E&xit menu item"
    e2e_wait_exit "$PROGRAM_PID" 20 "E&xit"
}
# send DATAGRAMS: that many UDP datagrams of 1400 bytes (1442 on the wire)
# from B to A over pair 0, in about two seconds.
send() {
    e2e_bg sink python3 "$E2E_LIB/traffic.py" sink 9000 30
    ns_b python3 "$E2E_LIB/traffic.py" send "$(ns_addr 0 a)" 9000 1400 "$(($1 / 2))" 2 ||
        e2e_fail "traffic could not be sent"
}

[ -e "$FILE" ] && e2e_fail "a usage file before the first start"
today=$(date +%F)
k0=$(rx)
start
send 72720 # 100 MiB and a little
sleep 2    # at least one tick after the last datagram
exit_program
k1=$(rx)
usage whole "$FILE" 1 || e2e_fail "the file after the first run is not whole"
first=$(usage received "$FILE" "$today" pga0)
echo "first run: file $first, kernel $((k1 - k0))"

k2=$(rx)
start
send 36360 # 50 MiB and a little
sleep 2
e2e_driver menu "&Usage..." >/dev/null || e2e_fail "no &Usage... menu item"
sleep 1
e2e_driver --class TfUsage_Pulsegauge --wait 10 list >"$E2E_WORK/usage-list.txt" ||
    e2e_fail "no Usage window with a list"
exit_program
k3=$(rx)
usage whole "$FILE" 1 || e2e_fail "the file after the second run is not whole"
counted=$(usage received "$FILE" "$today" pga0)
kernel=$(((k1 - k0) + (k3 - k2)))
echo "both runs: file $counted, kernel $kernel"
# The program counts the kernel's own counter while it runs, and all traffic
# fell while it ran: only stray packets may differ.
[ "$counted" -ge 157286400 ] || e2e_fail "$counted bytes counted, fewer than 150 MiB"
diff=$((kernel - counted))
[ "${diff#-}" -le 65536 ] || e2e_fail "file says $counted, the kernel $kernel"
# The window's line of today: its received text is the file's count of today.
line=$(grep "^$today"$'\t' "$E2E_WORK/usage-list.txt") || e2e_fail "no line for $today in the window"
shown=$(echo "$line" | cut -f2)
all=$(python3 - "$FILE" "$today" <<'PY'
import csv, sys
n = sum(int(r[3]) for r in list(csv.reader(open(sys.argv[1], newline="")))[1:] if r[0] == sys.argv[2])
print(f"{n / 1048576:.2f} MB" if n < 1 << 30 else f"{n / (1 << 30):.2f} GB")
PY
)
# The window was read a moment before the exit; at most a few stray bytes later.
[ "$shown" = "$all" ] || e2e_fail "the window shows $shown received today, the file $all"

# Killed while writing: a year of ten adapters, written whole again and again.
usage year "$FILE" 2025 10
hits=0
for round in $(seq 1 20); do
    start
    e2e_driver message 0x218 4 0 400 >/dev/null || e2e_fail "cannot post the sleep message"
    sleep "$(python3 -c 'import random; print(round(random.uniform(0.05, 0.8), 3))')"
    kill -9 "$PROGRAM_PID" 2>/dev/null
    e2e_wait_exit "$PROGRAM_PID" 20 "kill -9"
    [ -e "$FILE.tmp" ] && hits=$((hits + 1))
    usage whole "$FILE" 3650 || e2e_fail "round $round: the file is not whole after the kill"
    rm -f "$FILE.tmp"
done
echo "killed 20 times, $hits of them while a write was under way"
[ "$hits" -gt 0 ] || e2e_fail "no kill fell while a write was under way"
echo "passed: 150 MiB counted across a restart as the kernel counted them; the file whole after 20 kills"
