#!/usr/bin/env bash
# Rebuilds of the adapter list under heavy traffic: while about 80 MB arrive
# on one adapter in eight seconds, the list is rebuilt again and again (the
# rebuild message, the history graphs and the tool bar toggled, F5), far more
# often than the one-second tick. Each rebuild reads the interface table
# between two ticks; the usage file must still hold what the kernel counted
# on that adapter, no byte lost and none counted twice.
set -uo pipefail
. "$(dirname "$0")/lib/session.sh"
e2e_open 1 "$@"

FILE="$E2E_APPDATA/usage.csv"
rx() { ns_rx pga0; }

e2e_start_one
sleep 2 # a tick or two: the adapter's first sample lies behind
today=$(date +%F)
k0=$(rx)

e2e_bg sink python3 "$E2E_LIB/traffic.py" sink 9000 30
e2e_bg_b sender python3 "$E2E_LIB/traffic.py" send "$(ns_addr 0 a)" 9000 1400 7000 8
sender=${NS_EXTRA_PIDS[-1]}
rebuilds=0
while kill -0 "$sender" 2>/dev/null; do
    case $((rebuilds % 5)) in
    0 | 3) e2e_driver rebuild ;;
    1) e2e_driver menu "History graphs" ;;
    2) e2e_driver menu "&Toolbar" ;;
    4) e2e_driver key 0x74 ;; # F5: the list refreshed, the history reset
    esac >/dev/null 2>&1 || e2e_fail "the rebuild request $rebuilds failed"
    rebuilds=$((rebuilds + 1))
done
sleep 2 # at least one tick after the last datagram
e2e_poll 10 after window "1 network adapter(s) found" pga0 || e2e_fail "no window after the rebuilds"
e2e_driver menu "E&xit" >/dev/null || e2e_fail "no E&xit menu item"
e2e_wait_exit "$PROGRAM_PID" 20 "E&xit"
k1=$(rx)

counted=$(python3 "$E2E_LIB/usage_file.py" received "$FILE" "$today" pga0) ||
    e2e_fail "no count of pga0 today in the file"
kernel=$((k1 - k0))
echo "$rebuilds rebuilds: file $counted, kernel $kernel"
[ "$rebuilds" -ge 16 ] || e2e_fail "only $rebuilds rebuilds during the traffic"
[ "$kernel" -ge 50000000 ] || e2e_fail "only $kernel bytes arrived"
# All traffic fell while the program ran, its first sample before it: only
# stray packets may differ (the two seconds before k0 carried none).
diff=$((kernel - counted))
[ "${diff#-}" -le 65536 ] || e2e_fail "the file says $counted, the kernel $kernel"
echo "passed: $counted bytes counted across $rebuilds rebuilds, as the kernel counted"
