#!/usr/bin/env bash
# Soak: the real program for a while (PG_SOAK_SECONDS, default 150; 1800 for
# the half-hour run by hand) in a network namespace where interfaces come and
# go and the traffic changes every few seconds, with a refresh of the adapter
# list now and then. An interface goes by moving into the peer namespace and
# comes back with the same index: Wine keeps listing an interface that went
# until its server restarts, so pairs made anew would only pile up panels. Every few seconds the driver reads the window: it must
# answer, show no error box and keep its panels' figures; the process must
# stay alive, and its anonymous resident memory must stay flat after settling.
#
#   PG_SOAK_SECONDS=1800 bash tests/e2e/soak.sh --driver DRIVER.exe \
#       --program pulsegauge.exe --work /tmp/$ME/soak
set -uo pipefail
. "$(dirname "$0")/lib/session.sh"
e2e_setup "$@"

SECONDS_TOTAL=${PG_SOAK_SECONDS:-150}
SETTLE=$((SECONDS_TOTAL / 3 < 60 ? SECONDS_TOTAL / 3 : 60))
ALLOWANCE_KB=${PG_SOAK_ALLOWANCE_KB:-3072}
T=$E2E_LIB/traffic.py
MEM=$E2E_WORK/memory.log

for k in 0 1 2 3 4 5; do
    ns_add_pair "$k" || e2e_fail "cannot add veth pair $k"
done

# pair_out K / pair_in K: pgaK leaves namespace A / comes back, addressed and up.
pair_out() { ns_a ip link set "pga$1" netns "$NS_B_PID"; }
pair_in() {
    local mb
    ns_b ip link set "pga$1" netns "$NS_A_PID" || return 1
    ns_a ip addr add "$(ns_addr "$1" a)/30" dev "pga$1"
    ns_a ip link set "pga$1" up
    mb=$(_ns_field b "pgb$1" address)
    ns_a ip neigh replace "$(ns_addr "$1" b)" lladdr "$mb" dev "pga$1" nud permanent
}
e2e_wine_start
e2e_start_program
# nsenter runs wine in its own process, which becomes the program's.
PROG_PID=${NS_EXTRA_PIDS[${#NS_EXTRA_PIDS[@]} - 1]}
grep -q pulsegauge "/proc/$PROG_PID/cmdline" 2>/dev/null ||
    e2e_fail "process $PROG_PID is not the program: $(tr '\0' ' ' <"/proc/$PROG_PID/cmdline")"

sinks() {
    # Sinks end by themselves after at most 600 s: started again as needed.
    if [ -z "${SINK_A:-}" ] || ! kill -0 "$SINK_A" 2>/dev/null; then
        e2e_bg sink-a python3 "$T" sink 9000 600
        SINK_A=$!
    fi
    if [ -z "${SINK_B:-}" ] || ! kill -0 "$SINK_B" 2>/dev/null; then
        e2e_bg_b sink-b python3 "$T" sink 9000 600
        SINK_B=$!
    fi
}

# Pairs 0 and 1 stay; pairs 2 to 5 come and go.
declare -A PRESENT=([0]=1 [1]=1 [2]=1 [3]=1 [4]=1 [5]=1)
step=0
reads=0
start=$SECONDS
end=$((SECONDS + SECONDS_TOTAL))
RANDOM=4242
while [ $SECONDS -lt $end ]; do
    sinks
    case $((step % 5)) in
    0) # traffic of a new size and pace on a pair that is there
        for k in "${!PRESENT[@]}"; do
            e2e_bg_b "send-b$k-$step" python3 "$T" send "$(ns_addr "$k" a)" 9000 \
                $((200 + RANDOM % 1200)) $((5 + RANDOM % 60)) 8
            e2e_bg "send-a$k-$step" python3 "$T" send "$(ns_addr "$k" b)" 9000 \
                $((100 + RANDOM % 800)) $((1 + RANDOM % 30)) 8
        done ;;
    1) # an interface comes back
        k=$((2 + RANDOM % 4))
        if [ -z "${PRESENT[$k]:-}" ]; then
            pair_in "$k" && PRESENT[$k]=1
        fi ;;
    2) # an interface goes
        k=$((2 + RANDOM % 4))
        if [ -n "${PRESENT[$k]:-}" ]; then
            pair_out "$k" && unset "PRESENT[$k]"
        fi ;;
    3) # the adapter list is refreshed (F5), sometimes only rebuilt
        if [ $((RANDOM % 2)) -eq 0 ]; then
            e2e_driver key 116 >/dev/null 2>&1 || e2e_fail "cannot post F5"
        else
            e2e_driver rebuild >/dev/null 2>&1 || e2e_fail "cannot post the rebuild message"
        fi ;;
    4) : ;;
    esac
    step=$((step + 1))
    sleep 2

    kill -0 "$PROG_PID" 2>/dev/null || e2e_fail "the program ended after $((SECONDS - start)) s"
    echo "$((SECONDS - start)) $(awk '/^RssAnon:/ {print $2}' "/proc/$PROG_PID/status")" >>"$MEM"
    name=read$((reads % 10))
    if ! timeout 30 nsenter -t "$NS_A_PID" -n -- wine "$E2E_DRIVER" dump \
        >"$E2E_WORK/$name.json" 2>/dev/null; then
        e2e_fail "the window did not answer after $((SECONDS - start)) s"
    fi
    if ! python3 "$E2E_LIB/../soak_check.py" read "$E2E_WORK/$name.json" >"$E2E_WORK/$name.txt"; then
        # Right after a rebuild a panel may not have had its first redraw yet.
        sleep 2
        e2e_dump "$name-again" || e2e_fail "dump failed"
        python3 "$E2E_LIB/../soak_check.py" read "$E2E_WORK/$name-again.json" ||
            { cat "$E2E_WORK/$name.txt"; e2e_fail "window read $reads after $((SECONDS - start)) s"; }
    fi
    reads=$((reads + 1))
done

echo "$reads reads over $((SECONDS - start)) s, pairs present at the end: ${!PRESENT[*]}"
python3 "$E2E_LIB/../soak_check.py" memory "$MEM" "$SETTLE" "$ALLOWANCE_KB" ||
    e2e_fail "memory grew"
e2e_stop_program
echo "passed: soak of $SECONDS_TOTAL s"
