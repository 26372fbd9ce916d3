#!/usr/bin/env bash
# A namespace with loopback only: the window says "(No network adapters
# found)" in a label of its own, the status bar counts 0 adapters, and no
# error box opens.
set -uo pipefail
. "$(dirname "$0")/lib/session.sh"
e2e_setup "$@"
e2e_wine_start

e2e_driver iftable >"$E2E_WORK/probe.log" || e2e_fail "probe failed"
e2e_start_program
e2e_poll 15 window window "0 network adapter(s) found" --no-adapter ||
    { e2e_py window "$E2E_WORK/window.json" "0 network adapter(s) found" --no-adapter
      cat "$E2E_WORK/probe.log"; e2e_fail "no-adapter window"; }
# Still so a few ticks later (sampling an empty adapter list is no error).
sleep 3
e2e_dump later && e2e_py window "$E2E_WORK/later.json" "0 network adapter(s) found" --no-adapter ||
    e2e_fail "no-adapter window changed while running"
e2e_stop_program
echo "passed: no adapter"
