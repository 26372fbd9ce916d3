#!/usr/bin/env bash
# Soak: the real program in the detailed view for a while (PG_SOAK_SECONDS,
# default 150; 7200 for the two hours by hand) in a network namespace with
# PG_SOAK_PAIRS veth pairs (6) where the traffic on every pair changes its
# size and pace every 3 s, the adapter list is rebuilt every
# PG_SOAK_REBUILD_EVERY seconds (20; F5 and the rebuild message in turn), a
# link goes down for 9 s every PG_SOAK_LINK_EVERY seconds (60) and an
# interface beyond the first two leaves and comes back in turn every
# PG_SOAK_MOVE_EVERY seconds (45). With PG_SOAK_HINT_EVERY (0: never) the
# pointer rests that often for 4 s on a panel's hide button, whose hint then
# shows. An interface goes by moving into the peer namespace and comes back:
# Wine keeps listing an interface that went until its server restarts, so
# pairs made anew would only pile up panels. The program saves its usage
# history by itself every 5 minutes; each file it writes is an event too.
#
# The measured phase reads the program only from outside: its window texts
# and status bar every 6 s (it must answer, show no error box and keep its
# panels' figures), and every 10 s its RssAnon and what it holds (kernel
# handles, GDI objects, windows: `pg_e2e_driver resources`; at both checkpoints
# the kernel handles by type and name, `pg_e2e_driver handles`). The menus, whose
# reading puts a thread and a library into the program, are read once before
# and once after. At a checkpoint after settling (PG_SOAK_SETTLE seconds) and
# at the end every interface is back and up and the list rebuilt; the end's
# counts must not exceed the settled ones, and RssAnon may grow by at most
# PG_SOAK_ALLOWANCE_KB between them.
#
#   NS_HOLD_SECONDS=9000 PG_SOAK_SECONDS=7200 PG_SOAK_SETTLE=600 PG_SOAK_ALLOWANCE_KB=64 \
#       bash tests/e2e/soak.sh --driver DRIVER.exe --program pulsegauge.exe --work /tmp/$ME/soak
set -uo pipefail
. "$(dirname "$0")/lib/session.sh"
e2e_setup "$@"

SECONDS_TOTAL=${PG_SOAK_SECONDS:-150}
SETTLE=${PG_SOAK_SETTLE:-$((SECONDS_TOTAL / 3 < 60 ? SECONDS_TOTAL / 3 : 60))}
ALLOWANCE_KB=${PG_SOAK_ALLOWANCE_KB:-128}
T=$E2E_LIB/traffic.py
CHECK=$E2E_LIB/../soak_check.py
SAMPLES=$E2E_WORK/samples.log
EVENTS=$E2E_WORK/events.log
REBUILD_EVERY=${PG_SOAK_REBUILD_EVERY:-20}
LINK_EVERY=${PG_SOAK_LINK_EVERY:-60}
MOVE_EVERY=${PG_SOAK_MOVE_EVERY:-45}
HINT_EVERY=${PG_SOAK_HINT_EVERY:-0}
PAIR_COUNT=${PG_SOAK_PAIRS:-6}
[ "$PAIR_COUNT" -ge 2 ] || e2e_fail "PG_SOAK_PAIRS must be 2 or more"
PAIRS=$(seq -s ' ' 0 $((PAIR_COUNT - 1)))
# Pairs 0 and 1 stay (and go down now and then); the others come and go.
MOVERS=$(seq -s ' ' 2 $((PAIR_COUNT - 1)))
MOVER_COUNT=$((PAIR_COUNT - 2))

for k in $PAIRS; do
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
e2e_reg_dword 'HKCU\Software\Orvel Soft\Pulsegauge' "Show details" 1
# The program's folder is there, as at every start but the very first: the
# first save of a first start makes it (SHCreateDirectoryExA), and Wine then
# opens a registry key (IniFileMapping) that it keeps for the rest of the
# process (bench/floor/save_floor_main.cpp), one kernel handle more that
# would fall into the measured phase of a soak settled before that save.
APPDATA_DIR=$(echo "$WINEPREFIX"/drive_c/users/*/AppData/Roaming)
[ -d "$APPDATA_DIR" ] || e2e_fail "no application data folder in the prefix: $APPDATA_DIR"
mkdir -p "$APPDATA_DIR/Orvel Soft/Pulsegauge"
e2e_start_program
# nsenter runs wine in its own process, which becomes the program's.
PROG_PID=${NS_EXTRA_PIDS[${#NS_EXTRA_PIDS[@]} - 1]}
grep -q pulsegauge "/proc/$PROG_PID/cmdline" 2>/dev/null ||
    e2e_fail "process $PROG_PID is not the program: $(tr '\0' ' ' <"/proc/$PROG_PID/cmdline")"
# The pointer rests off the window, as a user's does while it is watched.
e2e_driver pointer 1000 20 >/dev/null 2>&1

start=$SECONDS
now() { echo $((SECONDS - start)); }
event() { echo "$(now) $*" >>"$EVENTS"; }

# Before the measured phase: the menus, read inside the program.
e2e_dump menu-before || e2e_fail "dump failed"
python3 "$CHECK" menu "$E2E_WORK/menu-before.json" || e2e_fail "menu before the soak"
event menu-read
# Every interface that will come and go leaves and comes back once first.
# The first return gives it a new index (its old one is taken in the peer
# namespace) and Wine lists it twice, under the old index and the new one;
# the program keeps a history for every row (169 KB). Later returns keep the
# new index and add no row.
for k in $MOVERS; do
    pair_out "$k" && sleep 2 && pair_in "$k" || e2e_fail "cannot move pair $k out and back"
    event warm-up out-and-in "$k"
    sleep 2
done

# The background processes end by themselves after at most 600 s and are
# started again; ended ones leave the list of processes to end at clean-up,
# so that no id a finished one had is ever signalled.
prune() {
    local live p keep=()
    live=" $(jobs -rp | tr '\n' ' ') "
    for p in "${NS_EXTRA_PIDS[@]}"; do
        case $live in *" $p "*) keep+=("$p") ;; esac
    done
    NS_EXTRA_PIDS=("${keep[@]}")
}
alive() { [ -n "$1" ] && case " $(jobs -rp | tr '\n' ' ') " in *" $1 "*) true ;; *) false ;; esac; }
addrs() {
    local k
    for k in $PAIRS; do ns_addr "$k" "$1"; done
}
traffic() {
    prune
    if ! alive "${SINK_A:-}"; then e2e_bg sink-a python3 "$T" sink 9000 600; SINK_A=$!; fi
    if ! alive "${SINK_B:-}"; then e2e_bg_b sink-b python3 "$T" sink 9000 600; SINK_B=$!; fi
    if ! alive "${VARY_B:-}"; then
        # shellcheck disable=SC2046
        e2e_bg_b vary-b python3 "$T" vary 9000 590 3 $((RANDOM)) $(addrs a); VARY_B=$!
    fi
    if ! alive "${VARY_A:-}"; then
        # shellcheck disable=SC2046
        e2e_bg vary-a python3 "$T" vary 9000 590 3 $((RANDOM)) $(addrs b); VARY_A=$!
    fi
}

# saved: every file the program wrote in its application data since the
# last look is an event (the usage history's saves).
SAVED_MARK=$E2E_WORK/saved.mark
touch "$SAVED_MARK"
saved() {
    local f
    touch "$SAVED_MARK.next"
    find "$APPDATA_DIR" -type f -newer "$SAVED_MARK" 2>/dev/null | while read -r f; do
        event saved "${f#"$APPDATA_DIR"/}"
    done
    mv "$SAVED_MARK.next" "$SAVED_MARK"
}

# hint: the pointer rests on the first panel's hide button (its place from
# the last window read) long enough for its hint to show, then leaves.
hint() {
    local at
    at=$(python3 -c '
import json, sys
d = json.load(open(sys.argv[1]))
for c in d.get("children", []):
    if c.get("class") == "PgXPSystemButton" and c.get("visible"):
        l, t, r, b = c["rect"]
        print((l + r) // 2, (t + b) // 2)
        break
' "$E2E_WORK/read$(((reads + 9) % 10)).json" 2>/dev/null)
    [ -n "$at" ] || { event hint-failed no-button; return 0; }
    # shellcheck disable=SC2086
    e2e_driver pointer $at >/dev/null 2>&1 || { event hint-failed pointer; return 0; }
    event hint "$at"
    sleep 4
    e2e_driver pointer 1000 20 >/dev/null 2>&1
}

# sample [TAG]: "seconds rss_anon_kb tag resources-json" into the samples log.
sample() {
    local rss res
    saved
    kill -0 "$PROG_PID" 2>/dev/null || e2e_fail "the program ended after $(now) s"
    rss=$(awk '/^RssAnon:/ {print $2}' "/proc/$PROG_PID/status")
    res=$(timeout 30 nsenter -t "$NS_A_PID" -n -- wine "$E2E_DRIVER" resources 2>/dev/null | tr -d '\r')
    echo "$(now) $rss ${1:--} ${res:-{\}}" >>"$SAMPLES"
}

reads=0
# look: the window's texts, read from outside. On a loaded machine a driver
# run printed nothing twice in a row once in half an hour (why is not known):
# tried three times, 2 s apart, and each failed try is an event.
look() {
    local name=read$((reads % 10)) try
    for try in 1 2 3; do
        timeout 30 nsenter -t "$NS_A_PID" -n -- wine "$E2E_DRIVER" look >"$E2E_WORK/$name.json" \
            2>/dev/null
        # Right after a rebuild a panel may not have had its first redraw yet.
        if python3 "$CHECK" read "$E2E_WORK/$name.json" >"$E2E_WORK/$name.txt"; then
            echo "$(now) $(cat "$E2E_WORK/$name.txt")" >>"$E2E_WORK/reads.log"
            reads=$((reads + 1))
            return 0
        fi
        event read-failed "$try" "$(head -c 200 "$E2E_WORK/$name.txt")"
        cp "$E2E_WORK/$name.json" "$E2E_WORK/failed-$name-$try.json"
        sleep 2
    done
    cat "$E2E_WORK/$name.txt"
    e2e_fail "window read $reads after $(now) s"
}

declare -A PRESENT=()
for k in $PAIRS; do PRESENT[$k]=1; done
LINK_DOWN=""
rebuilds=0
# post WHAT ARGS...: the driver posts to the window, tried twice.
post() {
    local what=$1
    shift
    e2e_driver "$@" >/dev/null 2>&1 && return 0
    event post-failed "$what"
    sleep 2
    e2e_driver "$@" >/dev/null 2>&1 || e2e_fail "cannot post $what"
}
rebuild() {
    if [ $((rebuilds % 2)) -eq 0 ]; then
        post F5 key 116
        event rebuild F5
    else
        post "the rebuild message" rebuild
        event rebuild message
    fi
    rebuilds=$((rebuilds + 1))
}

# checkpoint TAG: every interface back and up, the list rebuilt, then three
# samples 3 s apart once it has settled.
checkpoint() {
    local k
    for k in $PAIRS; do
        if [ -z "${PRESENT[$k]:-}" ]; then pair_in "$k" && PRESENT[$k]=1 && event in "$k"; fi
    done
    if [ -n "$LINK_DOWN" ]; then ns_a ip link set "pga$LINK_DOWN" up && event up "$LINK_DOWN"; fi
    LINK_DOWN=""
    rebuild
    sleep 12
    for k in 1 2 3; do
        sample "$1"
        look
        sleep 3
    done
    # Which handles they are, so that a count that grew names what grew.
    timeout 30 nsenter -t "$NS_A_PID" -n -- wine "$E2E_DRIVER" handles 2>/dev/null |
        tr -d '\r' >"$E2E_WORK/handles-$1.json"
}

RANDOM=4242
end=$((SECONDS + SECONDS_TOTAL))
settle_at=$((start + SETTLE))
settled=""
next_sample=$SECONDS next_look=$SECONDS next_rebuild=$((SECONDS + REBUILD_EVERY))
next_link=$((SECONDS + LINK_EVERY)) next_move=$((SECONDS + MOVE_EVERY)) link_up_at=0
next_hint=$((SECONDS + HINT_EVERY))
while [ $SECONDS -lt $end ]; do
    traffic
    t=$SECONDS
    if [ -z "$settled" ] && [ "$t" -ge "$settle_at" ]; then
        checkpoint settled
        settled=1
        continue
    fi
    if [ "$t" -ge "$next_sample" ]; then sample; next_sample=$((t + 10)); fi
    if [ "$t" -ge "$next_look" ]; then look; next_look=$((t + 6)); fi
    if [ "$t" -ge "$next_rebuild" ]; then rebuild; next_rebuild=$((t + REBUILD_EVERY)); fi
    if [ "$HINT_EVERY" -gt 0 ] && [ "$t" -ge "$next_hint" ]; then
        hint
        next_hint=$((t + HINT_EVERY))
    fi
    if [ -n "$LINK_DOWN" ] && [ "$t" -ge "$link_up_at" ]; then
        ns_a ip link set "pga$LINK_DOWN" up && event up "$LINK_DOWN"
        LINK_DOWN=""
    fi
    if [ "$t" -ge "$next_link" ]; then
        # One of the pairs that stay goes down for a while.
        LINK_DOWN=$((RANDOM % 2))
        ns_a ip link set "pga$LINK_DOWN" down && event down "$LINK_DOWN"
        link_up_at=$((t + 9)) next_link=$((t + LINK_EVERY))
    fi
    if [ "$MOVER_COUNT" -gt 0 ] && [ "$t" -ge "$next_move" ]; then
        k=$((2 + RANDOM % MOVER_COUNT))
        if [ -n "${PRESENT[$k]:-}" ]; then
            pair_out "$k" && unset "PRESENT[$k]" && event out "$k"
        else
            pair_in "$k" && PRESENT[$k]=1 && event in "$k"
        fi
        next_move=$((t + MOVE_EVERY))
    fi
    sleep 1
done
[ -n "$settled" ] || e2e_fail "the run ($SECONDS_TOTAL s) ended before settling ($SETTLE s)"
checkpoint end

echo "$reads reads and $rebuilds rebuilds over $(now) s"
python3 "$CHECK" steps "$SAMPLES" "$EVENTS" | tail -n 40
python3 "$CHECK" handles "$E2E_WORK/handles-settled.json" "$E2E_WORK/handles-end.json" ||
    echo "no handle listing"
python3 "$CHECK" memory "$SAMPLES" "$ALLOWANCE_KB" || e2e_fail "the program grew"

# After the measured phase: the menus again, the same items.
e2e_dump menu-after || e2e_fail "dump failed"
python3 "$CHECK" menu "$E2E_WORK/menu-after.json" "$E2E_WORK/menu-before.json" ||
    e2e_fail "menu after the soak"
e2e_stop_program
echo "passed: soak of $SECONDS_TOTAL s"
