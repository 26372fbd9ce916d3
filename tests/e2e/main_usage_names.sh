#!/usr/bin/env bash
# Adapters named in other scripts: two interfaces called "日本" and "中国"
# carry about 1 and 2 MiB. The usage file keeps them apart under their own
# names, in UTF-8, each with the bytes the kernel counted on it (the names
# once went through the ANSI code page and came back as one line "??").
set -uo pipefail
. "$(dirname "$0")/lib/session.sh"
e2e_setup "$@"

JA=$(printf '\xe6\x97\xa5\xe6\x9c\xac') # 日本
ZH=$(printf '\xe4\xb8\xad\xe5\x9b\xbd') # 中国
e2e_pairs 2
for k in 0 1; do
    name=$JA
    [ $k = 1 ] && name=$ZH
    ns_a ip link set pga$k down && ns_a ip link set pga$k name "$name" && ns_a ip link set "$name" up ||
        e2e_fail "cannot name pga$k $name"
done
e2e_wine_start

FOLDER=$E2E_APPDATA
FILE="$FOLDER/usage.csv"
rx() { ns_rx "$1"; }
# send K DATAGRAMS: that many UDP datagrams of 1400 bytes from B to A over pair K.
send() {
    e2e_bg "sink$1" python3 "$E2E_LIB/traffic.py" sink $((9000 + $1)) 30
    ns_b python3 "$E2E_LIB/traffic.py" send "$(ns_addr "$1" a)" $((9000 + $1)) 1400 "$2" 2 ||
        e2e_fail "traffic could not be sent on pair $1"
}

ja0=$(rx "$JA")
zh0=$(rx "$ZH")
e2e_start_program
e2e_poll 20 started window "2 network adapter(s) found" || e2e_fail "no window with two adapters"
send 0 750
send 1 1500
sleep 2 # at least one tick after the last datagram
e2e_driver menu "E&xit" >/dev/null || e2e_fail "no E&xit menu item"
e2e_wait_exit "$PROGRAM_PID" 20 "E&xit"
ja=$(($(rx "$JA") - ja0))
zh=$(($(rx "$ZH") - zh0))
python3 - "$FILE" "$(date +%F)" "$JA" "$ja" "$ZH" "$zh" <<'PY' || e2e_fail "the file does not keep both names and counts"
import csv, io, sys
path, today = sys.argv[1], sys.argv[2]
want = {sys.argv[3]: int(sys.argv[4]), sys.argv[5]: int(sys.argv[6])}
text = open(path, "rb").read().decode("utf-8")  # raises on bytes that are no UTF-8
rows = list(csv.reader(io.StringIO(text, newline="")))[1:]
got = {}
for r in rows:
    if r[0] == today:
        got[r[2]] = got.get(r[2], 0) + int(r[3])
print("file:", {k: v for k, v in got.items() if k in want or "?" in k}, "kernel:", want)
ok = all(abs(got.get(k, -10**9) - v) <= 65536 and v > 1000000 for k, v in want.items())
sys.exit(0 if ok and not any("?" in k for k in got) else 1)
PY
echo "passed: two adapters named in other scripts kept apart in UTF-8, each as the kernel counted it"
