#!/usr/bin/env bash
# The usage history while another program holds its file open: a first run
# writes usage.csv; in the next two runs another process holds it through the
# exit (sharing reading only, then sharing everything). Each exit says that
# the history will be written at the next start, and keeps it beside the
# file; the next start takes it up first. After the last start the file holds
# every run's bytes as the kernel counted them on that adapter today.
set -uo pipefail
. "$(dirname "$0")/lib/session.sh"
e2e_open 1 "$@"

FOLDER=$E2E_APPDATA
FILE="$FOLDER/usage.csv"
WINFILE="C:\\users\\$(id -un)\\AppData\\Roaming\\Orvel Soft\\Pulsegauge\\usage.csv"
usage() { python3 "$E2E_LIB/usage_file.py" "$@"; }
rx() { ns_rx pga0; }

start() { e2e_start_one; }
# send DATAGRAMS: that many UDP datagrams of 1400 bytes from B to A over pair 0.
send() {
    e2e_bg sink python3 "$E2E_LIB/traffic.py" sink 9000 30
    ns_b python3 "$E2E_LIB/traffic.py" send "$(ns_addr 0 a)" 9000 1400 "$(($1 / 2))" 2 ||
        e2e_fail "traffic could not be sent"
}
# A run: start, about 20 MiB, exit; with SHARE another process holds the
# file through the exit, and the error box at exit is read and closed.
KERNEL=0
run() {
    local share=${1:-} holder="" k0 k1
    k0=$(rx)
    start
    send 14544
    sleep 2 # at least one tick after the last datagram
    if [ -n "$share" ]; then
        e2e_bg "hold-$share" wine "$E2E_DRIVER" hold "$WINFILE" "$share" 20
        holder=${NS_EXTRA_PIDS[-1]}
        local end=$((SECONDS + 15))
        until grep -q held "$E2E_WORK/hold-$share.log" 2>/dev/null; do
            [ $SECONDS -ge $end ] && e2e_fail "the file could not be held ($share)"
            sleep 0.2
        done
    fi
    e2e_driver menu "E&xit" >/dev/null || e2e_fail "no E&xit menu item"
    if [ -n "$share" ]; then
        e2e_driver --class '#32770' --wait 15 dump >"$E2E_WORK/box-$share.json" ||
            e2e_fail "no box at exit while the file is held ($share)"
        python3 - "$E2E_WORK/box-$share.json" <<'PY' || e2e_fail "the box at exit ($share) says otherwise"
import json, sys
boxes = json.load(open(sys.argv[1])).get("error_boxes", [])
texts = [t for b in boxes for t in b.get("texts", [])]
print("box:", texts)
sys.exit(0 if any("will be written to usage.csv at the next start" in t and
                  "in memory" not in t for t in texts) else 1)
PY
        e2e_driver --class '#32770' close >/dev/null || e2e_fail "cannot close the box"
    fi
    e2e_wait_exit "$PROGRAM_PID" 20 "E&xit"
    k1=$(rx)
    KERNEL=$((KERNEL + k1 - k0))
    if [ -n "$share" ]; then
        [ -f "$FILE.pending" ] || e2e_fail "nothing kept beside the held file ($share)"
        usage whole "$FILE.pending" 1 || e2e_fail "the kept file is not whole ($share)"
        e2e_wait_exit "$holder" 30 "the hold ($share)"
    fi
}
# counted: today's bytes received on pga0 in the file.
counted() { usage received "$FILE" "$(date +%F)" pga0; }
check() {
    local n diff
    n=$(counted)
    diff=$((KERNEL - n))
    echo "$1: file $n, kernel $KERNEL"
    [ "$n" -ge $((KERNEL - 65536)) ] && [ "${diff#-}" -le 65536 ] ||
        e2e_fail "$1: the file says $n, the kernel $KERNEL"
}

run
usage whole "$FILE" 1 || e2e_fail "the file after the first run is not whole"
check "first run"
before=$(md5sum <"$FILE")
run read
[ "$(md5sum <"$FILE")" = "$before" ] || e2e_fail "the held file changed (read sharing)"
run all
[ -f "$FILE.pending" ] || e2e_fail "nothing kept after the second held exit"
# The next start takes the kept file up before anything else.
k0=$(rx)
start
[ -e "$FILE.pending" ] && e2e_fail "the kept file is still there after the start"
usage whole "$FILE" 1 || e2e_fail "the file after the take-up is not whole"
check "after the next start"
e2e_driver menu "E&xit" >/dev/null || e2e_fail "no E&xit menu item"
e2e_wait_exit "$PROGRAM_PID" 20 "E&xit"
KERNEL=$((KERNEL + $(rx) - k0))
check "after its exit"
echo "passed: three runs counted as the kernel counted them, two of them held open through the exit"
