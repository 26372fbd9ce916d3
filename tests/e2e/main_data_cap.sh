#!/usr/bin/env bash
# The monthly data cap against real traffic: a cap of 1 GB with 0.9 GB of
# today already in the usage history file. The 80 % balloon comes at the
# start, the 100 % one after 150 MB more through a veth pair, and no other
# balloon in the whole run. The balloons are read off the real notification
# area of the Wine session (the shell's balloon windows, by the driver),
# from before the program starts to after it ends.
set -uo pipefail
. "$(dirname "$0")/lib/session.sh"
e2e_open 1 "$@"

e2e_setting "Data cap on" 1
e2e_setting "Data cap GB" 1
folder=$E2E_APPDATA
mkdir -p "$folder"
today=$(date +%F)
# 0.9 GB: 9/10 of 2^30 bytes, under the name of an adapter that is gone.
printf 'date,adapter,description,received,sent\r\n%s,{E2E-OLD-ADAPTER},Old adapter,966367641,0\r\n' \
    "$today" >"$folder/usage.csv"

# The watcher is up before the program shows anything.
e2e_watch_balloons 400

e2e_start_program
e2e_poll 20 started state --count "1 network adapter(s) found" ||
    e2e_fail "the main window does not list pga0"
e2e_wait_balloons 1 40 || e2e_fail "no balloon within 40 s of the start"

port=47016
e2e_bg_b sink python3 "$E2E_LIB/traffic.py" sink "$port" 60
sleep 0.5
# 20000 datagrams of 8000 bytes: 160 MB of payload, more on the wire.
ns_a python3 "$E2E_LIB/traffic.py" send "$(ns_addr 0 b)" "$port" 8000 4000 5 ||
    e2e_fail "sending failed"
e2e_wait_balloons 2 40 || e2e_fail "no second balloon within 40 s of 150 MB"
sleep 15 # time for any balloon too many
e2e_driver menu "E&xit" >/dev/null || e2e_fail "no E&xit menu item"
e2e_driver wait-gone 20 >/dev/null || e2e_fail "main window still open 20 s after E&xit"
e2e_wait_exit "$PROGRAM_PID" 20 "E&xit"
sleep 2

python3 - "$E2E_BALLOONS" <<'PY' || e2e_fail "balloons not as expected (see $E2E_BALLOONS)"
import json, sys
lines = [json.loads(line) for line in open(sys.argv[1]) if line.startswith("{")]
shown = [line["text"] for line in lines if "text" in line]
print("balloons:", shown)
assert len(shown) == 2, f"{len(shown)} balloons"
assert shown[0] == "80 % of the monthly data cap used: 921.60 MB of 1.00 GB", shown[0]
assert shown[1].startswith("Monthly data cap reached: 1.") and shown[1].endswith(" GB of 1.00 GB"), shown[1]
PY
echo "passed: one 80 % balloon at start, one 100 % balloon after 150 MB, no other"
