#!/usr/bin/env bash
# What the user sets survives "E&xit" and a new start of the real program:
# the views, update speed and icon graph accepted in the options dialog, the
# window's place in the detailed view, a hidden adapter and the icon-graph
# pick. Everything is changed through the program's own windows.
set -uo pipefail
. "$(dirname "$0")/lib/session.sh"
e2e_open 2 "$@"

# The exit command, then the process must end (a start before that would
# find the single-instance mutex still taken).
exit_program() {
    e2e_driver menu "E&xit" >/dev/null || e2e_fail "no E&xit menu item"
    e2e_driver wait-gone 20 >/dev/null || e2e_fail "main window still open 20 s after E&xit"
    e2e_wait_exit "$PROGRAM_PID" 20 "E&xit"
}
opt() { e2e_driver --class TfOptions --wait 10 "$@" >/dev/null || e2e_fail "options dialog: $*"; }

e2e_start_program
e2e_poll 20 first window "2 network adapter(s) found" pga0 pga1 || e2e_fail "first window"
e2e_py state "$E2E_WORK/first.json" --view "Simple view" --checked "&High" \
    --unchecked "Graph in taskbar &icon " || e2e_fail "the first start is not in the default state"

e2e_driver menu "Options..." >/dev/null || e2e_fail "no Options... menu item"
opt check "Show adapter details" 1
opt check "Show graphs in taskbar icon" 1
opt click "Low"
opt click "&OK"
e2e_driver --class TfOptions wait-gone 10 >/dev/null || e2e_fail "options dialog still open"
e2e_poll 10 accepted state --view "Detailed view" --checked "&Low" \
    --checked "Graph in taskbar &icon " ||
    { e2e_py state "$E2E_WORK/accepted.json" --view "Detailed view" --checked "&Low"
      e2e_fail "the accepted options are not in force"; }

# Applying rebuilds the panels; they are complete once their figures show
# (within one refresh period at Low speed).
e2e_poll 30 rebuilt has-rates pga0 pga1 || e2e_fail "panels not rebuilt after the options dialog"
hide=$(e2e_find with-hide hide pga1) || e2e_fail "no hide button on pga1"
e2e_driver press "$hide" >/dev/null || e2e_fail "cannot press the hide button"
e2e_poll 15 hidden state --count "2 network adapter(s) found (1 hidden)" --panels pga0 -- ||
    e2e_fail "pga1 not hidden"
sent=$(e2e_find with-selectors selector pga0 sent) || e2e_fail "no selectors beside pga0"
e2e_driver press "$sent" >/dev/null || e2e_fail "cannot press the sent-data selector"
e2e_driver move 40 50 960 >/dev/null || e2e_fail "cannot move the window"
e2e_poll 10 before-exit state --selected pga0 sent --rect 40 50 960 ||
    { e2e_py state "$E2E_WORK/before-exit.json" --selected pga0 sent --rect 40 50 960
      e2e_fail "pick or place not taken"; }
exit_program

e2e_start_program
after=(--view "Detailed view" --checked "&Low" --unchecked "&High"
    --checked "Graph in taskbar &icon " --count "2 network adapter(s) found (1 hidden)"
    --panels pga0 -- --selected pga0 sent --rect 40 50 960)
e2e_poll 20 restarted state "${after[@]}" ||
    { e2e_py state "$E2E_WORK/restarted.json" "${after[@]}"; e2e_fail "settings lost across the restart"; }
exit_program
echo "passed: views, speed, place, hidden adapter and icon-graph pick survive a restart"
