#!/usr/bin/env bash
# Log-off and shutdown end the program without destroying its window: what
# the user changed since the start must be in the registry all the same. On a
# first run (no settings key) the window is moved, an adapter hidden and an
# icon-graph series picked; then Wine ends the session, which sends
# WM_QUERYENDSESSION and WM_ENDSESSION and ends the processes. The stored
# values are read from the registry, and a new start shows them.
set -uo pipefail
. "$(dirname "$0")/lib/session.sh"
e2e_open 2 "$@"

# stored NAME: the REG_DWORD's value in decimal, empty when it is not there.
stored() {
    e2e_wine reg query "$E2E_KEY" /v "$1" 2>/dev/null | tr -d '\r' |
        awk -v n="$1" '$0 ~ "REG_DWORD" && index($0, n) { print $NF }' |
        while read -r hex; do echo $((hex)); done
}

e2e_start_program
e2e_poll 20 first window "2 network adapter(s) found" pga0 pga1 || e2e_fail "first window"
[ -z "$(stored "Simple view left")" ] || e2e_fail "not a first run: settings already stored"

e2e_driver menu "Graph in taskbar &icon " >/dev/null || e2e_fail "no icon-graph menu item"
hide=$(e2e_find with-hide hide pga1) || e2e_fail "no hide button on pga1"
e2e_driver press "$hide" >/dev/null || e2e_fail "cannot press the hide button"
e2e_poll 15 hidden state --count "2 network adapter(s) found (1 hidden)" --panels pga0 -- ||
    e2e_fail "pga1 not hidden"
sent=$(e2e_find with-selectors selector pga0 sent) || e2e_fail "no selectors beside pga0"
e2e_driver press "$sent" >/dev/null || e2e_fail "cannot press the sent-data selector"
e2e_driver move 222 111 600 >/dev/null || e2e_fail "cannot move the window"
e2e_poll 10 before state --selected pga0 sent --rect 222 111 600 ||
    { e2e_py state "$E2E_WORK/before.json" --selected pga0 sent --rect 222 111 600
      e2e_fail "pick or place not taken"; }

e2e_wine wineboot --end-session --shutdown >"$E2E_WORK/end-session.log" 2>&1 ||
    e2e_fail "wineboot --end-session failed (see $E2E_WORK/end-session.log)"
e2e_wait_exit "$PROGRAM_PID" 20 "the end of the session"

# One visibility flag per interface row: lo, pga0 and pga1.
for want in "Simple view left=222" "Simple view top=111" "Simple view width=600" \
    "Number of adapters=3"; do
    name=${want%=*}
    got=$(stored "$name")
    [ "$got" = "${want#*=}" ] || e2e_fail "after the end of the session \"$name\" is '${got}', not ${want#*=}"
done
index=$(stored "Taskbar graph index")
[ -n "$index" ] && [ "$index" -ge 100 ] && [ "$index" -lt 200 ] ||
    e2e_fail "after the end of the session \"Taskbar graph index\" is '$index', not a sent series"

e2e_start_program
after=(--count "2 network adapter(s) found (1 hidden)" --panels pga0 -- --selected pga0 sent
    --rect 222 111 600)
e2e_poll 20 restarted state "${after[@]}" ||
    { e2e_py state "$E2E_WORK/restarted.json" "${after[@]}"; e2e_fail "the session's changes are lost"; }
e2e_stop_program
echo "passed: place, hidden adapter and icon-graph pick survive the end of the session"
