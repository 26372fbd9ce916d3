#!/usr/bin/env bash
# Two adapters with different known traffic, detailed view: each panel's
# per-second received and sent figures match the kernel's per-second deltas
# of that interface within one tick, and its totals match the kernel's
# counters; the status bar counts two adapters and no error box opens.
set -uo pipefail
. "$(dirname "$0")/lib/session.sh"
e2e_open 2 "$@"
e2e_setting "Show details" 1

T=$E2E_LIB/traffic.py
e2e_bg sink-a python3 "$T" sink 9000 90
e2e_bg_b sink-b python3 "$T" sink 9000 90
sleep 0.3
e2e_sample 90 pga0 pga1
# pga0: ~20.8 KB/s in, nothing out; pga1: ~3.5 KB/s in, ~42.1 KB/s out.
e2e_bg_b send-b0 python3 "$T" send "$(ns_addr 0 a)" 9000 1000 20 80
e2e_bg_b send-b1 python3 "$T" send "$(ns_addr 1 a)" 9000 300 10 80
e2e_bg send-a1 python3 "$T" send "$(ns_addr 1 b)" 9000 800 50 80

e2e_start_program
# The descriptive lines come from the same IP Helper records as the figures.
labels=(--label pga0 "Current IP: $(ns_addr 0 a)" --label pga1 "Current IP: $(ns_addr 1 a)"
    --label pga0 "Status: Connected" --label pga1 "Status: Connected"
    --label pga0 "Type: Ethernet" --label pga1 "Type: Ethernet")
e2e_poll 20 window window "2 network adapter(s) found" pga0 pga1 "${labels[@]}" ||
    { e2e_py window "$E2E_WORK/window.json" "2 network adapter(s) found" pga0 pga1 "${labels[@]}"
      e2e_fail "window"; }
e2e_poll 15 live has-rates pga0 pga1 || e2e_fail "rates never shown"
# Let a few seconds of steady traffic pass the program's one-second window.
sleep 3
for i in 1 2 3 4; do
    e2e_dump "rates$i" || e2e_fail "dump failed"
    e2e_py rates "$E2E_WORK/kernel.log" 1 "$E2E_WORK/rates$i.json" pga0 pga1 ||
        e2e_fail "panel figures differ from the kernel's (read $i)"
    sleep 1.3
done
# A picture of the detailed view with live traffic, for the README: the
# main window cut out of the session's screen.
shot="$E2E_ROOT/build/screenshot-detailed.png"
mkdir -p "$(dirname "$shot")"
e2e_dump shot || e2e_fail "dump failed"
crop=$(PYTHONDONTWRITEBYTECODE=1 python3 -c 'import sys
sys.path.insert(0, sys.argv[2])
import check
l, t, r, b = check.load_dump(sys.argv[1])["rect"]
print(f"{r - l}x{b - t}+{max(l, 0)}+{max(t, 0)}")' "$E2E_WORK/shot.json" "$E2E_LIB") || crop=""
if timeout 20 import -display "$DISPLAY" -window root ${crop:+-crop "$crop"} +repage "$shot"; then
    echo "screenshot: $shot"
else
    echo "no screenshot taken"
fi
e2e_stop_program
echo "passed: two adapters show the kernel's rates and totals"
