#!/usr/bin/env bash
# Performance of the program against the floor of what any tray traffic
# monitor costs (bench/floor). A benchmark, not a test: it prints figures and
# a budget table; the exit status says whether every budget held (0), one was
# over (1), or something could not be measured (2).
#
#   scripts/bench.sh                 # all cases, DURATION seconds each
#   DURATION=30 CASES="hidden" scripts/bench.sh
#
# Variables:
#   DURATION   seconds measured per case (default 120, at most 560)
#   WARMUP     seconds between start and the first reading (default 15)
#   CASES      any of "hidden shown dark icon start" (default all five;
#              start runs last, since it adds interfaces to the namespace)
#   STARTS     starts of each kind timed in the start case (default 7)
#   REBUILDS   adapter-list rebuilds timed per adapter count (default 5)
#   NATIVE     1 runs the native Google Benchmark suite first (default 1)
#   BENCH_WORK work folder (default /tmp/pulsegauge-bench)
#   BENCH_NATIVE_BUILD, BENCH_WINDOWS_BUILD  build folders (default build/bench, build/windows)
#   BENCH_DOC  where the figures go (default docs/performance.md; "none" for nowhere)
#   BENCH_NOTE a sentence on the machine's state for docs/performance.md
#              (what else ran beside the benchmark)
#   PROFILE    seconds of a CPU profile (perf record) of each program but the
#              plain floors, with its wineserver, from the first reading on:
#              BENCH_WORK/NAME.perf, for perf report (default none)
#
# A default run takes about 16 minutes after building: four cases of
# WARMUP + DURATION + about 30 s of start and stop each, the start case
# (about 3 minutes), plus about a minute for the native suite.
#
# The start case times, inside one Wine session, what a user waits for
# (bench/timing, pg_timing.exe): from process start to the notification
# icon (the floor, and the program started "-quiet"), from process start to
# the main window drawn (the program shown), and a full adapter-list rebuild
# (every panel destroyed and built again from fresh reads) up to the window
# drawn again, with 4 adapters and, after 16 more veth pairs, with 20. The
# floor and the program start in turn, each start after the one before has
# ended; the first round warms the session up and is not counted.
#
# Each case runs its programs side by side, each in a Wine session of its
# own (own prefix, wineserver and Xvfb), all inside one network namespace
# whose four veth pairs carry steady UDP traffic in both directions (the
# machinery of tests/e2e/lib). CPU is utime + stime from /proc/PID/stat of
# every Wine process of a session (the program, wineserver, explorer,
# winedevice and the other services); Xvfb is listed apart and not counted.
# Private memory is RssAnon of the program's own process.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

DURATION=${DURATION:-120}
WARMUP=${WARMUP:-15}
CASES=${CASES:-hidden shown dark icon start}
STARTS=${STARTS:-7}
REBUILDS=${REBUILDS:-5}
NATIVE=${NATIVE:-1}
work=${BENCH_WORK:-/tmp/pulsegauge-bench}
nb=${BENCH_NATIVE_BUILD:-$root/build/bench}
wb=${BENCH_WINDOWS_BUILD:-$root/build/windows}
doc=${BENCH_DOC:-$root/docs/performance.md}
command_line="DURATION=$DURATION WARMUP=$WARMUP CASES=\"$CASES\" STARTS=$STARTS REBUILDS=$REBUILDS scripts/bench.sh"

if [ "$DURATION" -gt 560 ]; then
    echo "bench: DURATION at most 560 s (the traffic sender stops at 600 s)" >&2
    exit 2
fi
jobs=$(nproc)
# The /proc readings, the budgets and the document's text: scripts/lib/bench_figures.py.
figures_py=(python3 "$root/scripts/lib/bench_figures.py")

# --- Build -------------------------------------------------------------------
cmake --preset bench -B "$nb" >/dev/null && cmake --build "$nb" -j "$jobs" --target core_bench >/dev/null ||
    { echo "bench: native build failed" >&2; exit 2; }
cmake --preset windows -B "$wb" >/dev/null &&
    cmake --build "$wb" -j "$jobs" --target pg_floor pg_repaint_floor pg_e2e_driver pg_timing >/dev/null ||
    { echo "bench: Windows build failed" >&2; exit 2; }
program_built=1
cmake --build "$wb" -j "$jobs" --target pulsegauge >/dev/null 2>&1 || program_built=0
[ -f "$wb/app/pulsegauge.exe" ] || program_built=0

load_start=$(cut -d' ' -f1-3 /proc/loadavg)
rm -rf "$work"
mkdir -p "$work/bin"
# What is measured is the program as shipped, without debug sections. (The
# build aligns sections to pages in the file, so Wine maps an image from its
# file instead of reading it into private memory; unaligned, the windows
# preset's debug information alone added about 8 MB to RssAnon.)
for exe in "$wb/bench/floor/pg_floor.exe" "$wb/bench/floor/pg_repaint_floor.exe" "$wb/app/pulsegauge.exe"; do
    [ -f "$exe" ] || continue
    x86_64-w64-mingw32-strip -o "$work/bin/$(basename "$exe")" "$exe" ||
        { echo "bench: cannot strip $exe" >&2; exit 2; }
done

# --- Native benchmarks -----------------------------------------------------------
if [ "$NATIVE" = 1 ]; then
    echo "== Native (Google Benchmark, Release) =="
    "$nb/bench/core_bench" --benchmark_counters_tabular=true 2>/dev/null | tee "$work/native.txt"
fi

# --- Namespace, traffic, Wine sessions -----------------------------------------------
# shellcheck source=../tests/e2e/lib/session.sh
. "$root/tests/e2e/lib/session.sh"
E2E_WORK=$work
E2E_DRIVER=$wb/tests/win/e2e/pg_e2e_driver.exe
. "$root/scripts/lib/wine.sh"
ns_require
ns_init || { echo "bench: cannot create network namespaces" >&2; exit 2; }

sessions=()
bench_cleanup() {
    local d
    for d in "${sessions[@]}"; do
        pg_wine_stop "$d/wine"
    done
    ns_cleanup
}
trap bench_cleanup EXIT
trap 'exit 130' INT TERM

for k in 0 1 2 3; do
    ns_add_pair "$k" || { echo "bench: cannot add veth pair $k" >&2; exit 2; }
    # A default gateway on each pair (the peer's own echo replies answer): the
    # program measures the connection quality of each adapter, on by default,
    # and every floor sends the same one echo request a second to each ("-echo").
    ns_a ip route add default via "$(ns_addr "$k" b)" dev "pga$k" metric "$((k + 1))" ||
        { echo "bench: cannot add a default route through pga$k" >&2; exit 2; }
done
# lo plus the four pairs: the rows of the interface table.
rows=$("${figures_py[@]}" rows "/proc/$NS_A_PID/net/dev")

T=$root/tests/e2e/lib/traffic.py
# traffic SECONDS: both directions on every pair, a different rate on each;
# outside every Wine session's environment, so that no session counts them.
traffic() {
    local secs=$1 k
    local py=(env -u WINEPREFIX -u DISPLAY python3 "$T")
    e2e_bg sink-a "${py[@]}" sink 9000 "$((secs + 5))"
    e2e_bg_b sink-b "${py[@]}" sink 9000 "$((secs + 5))"
    sleep 0.3
    for k in 0 1 2 3; do
        e2e_bg_b "send-b$k" "${py[@]}" send "$(ns_addr "$k" a)" 9000 1200 $((40 + 30 * k)) "$secs"
        e2e_bg "send-a$k" "${py[@]}" send "$(ns_addr "$k" b)" 9000 400 $((10 + 5 * k)) "$secs"
    done
}

# session NAME: a Wine session in $work/NAME/wine, server inside namespace A;
# leaves its WINEPREFIX and DISPLAY exported.
session() {
    E2E_WORK=$work/$1
    mkdir -p "$E2E_WORK"
    sessions+=("$E2E_WORK")
    e2e_wine_start
}
use_session() {
    export WINEPREFIX=$work/$1/wine/prefix
    DISPLAY=$(cat "$work/$1/wine/display")
    export DISPLAY
    E2E_WORK=$work/$1
}
end_session() {
    pg_wine_stop "$work/$1/wine"
}

# pids NAME: every Wine process of the session (its prefix in the environment).
pids() {
    "${figures_py[@]}" pids "$work/$1/wine/prefix"
}

# snapshot NAME FILE: "pid comm ticks rss_kb" of every process of the session and its Xvfb.
snapshot() {
    "${figures_py[@]}" snapshot "$work/$1/wine/prefix" "$work/$1/wine/xvfb.pid" "$2"
}

# figures NAME EXE_COMM: from the two snapshots, one line of
# "total program wineserver explorer winedevice others xvfb rss_start rss_end" (CPU in s).
figures() {
    "${figures_py[@]}" figures "$work/$1/before" "$work/$1/after" "$2"
}

floor_exe=$work/bin/pg_floor.exe
repaint_exe=$work/bin/pg_repaint_floor.exe
program_exe=$work/bin/pulsegauge.exe
key='HKCU\Software\Orvel Soft\Pulsegauge'

# start NAME EXE ARGS...: the program of a session, waiting for its window.
start() {
    local name=$1 exe=$2 class=TfMain_Pulsegauge
    shift 2
    use_session "$name"
    case $exe in *floor*) class=PgFloor ;; esac
    e2e_bg program wine "$exe" "$@"
    # WM_NULL, not a dump: a dump loads the driver's helper library into the
    # program, and with it memory the program does not own.
    e2e_driver --class "$class" --wait 30 message 0 >/dev/null 2>&1
}

stop() {
    local name=$1 class=TfMain_Pulsegauge
    use_session "$name"
    case $name in *floor*) class=PgFloor ;; esac
    e2e_driver --class "$class" close >/dev/null 2>&1
    e2e_driver --class "$class" wait-gone 20 >/dev/null 2>&1
    end_session "$name"
}

# profile NAME...: perf record of each session's program and wineserver for
# PROFILE seconds, in the background; the plain floors are left out.
profile() {
    local n p list
    command -v perf >/dev/null || { echo "bench: no perf for PROFILE" >&2; return; }
    for n in "$@"; do
        case $n in floor*) continue ;; esac
        list=()
        for p in $(pids "$n"); do
            case $(cat "/proc/$p/comm" 2>/dev/null) in
            pulsegauge* | pg_repaint* | wineserver*) list+=("$p") ;;
            esac
        done
        [ ${#list[@]} -gt 0 ] || continue
        perf record -e cpu-clock -F 1000 -g -p "$(IFS=,; echo "${list[*]}")" \
            -o "$work/$n.perf" -- sleep "$PROFILE" >/dev/null 2>&1 &
    done
}

results=$work/results.txt
: >"$results"
program_ok=1

# run_case CASE: its sessions, traffic, the programs side by side, readings.
run_case() {
    local c=$1 names=() n under
    case $c in
    hidden) names=(floor-hidden program-hidden) ;;
    shown) names=(floor-shown repaint-floor-shown program-shown) ;;
    dark) names=(floor-dark repaint-floor-dark program-dark) ;;
    icon) names=(floor-icon program-icon) ;;
    esac
    for n in "${names[@]}"; do
        session "$n"
    done
    if [ "$program_built" = 1 ]; then
        use_session "program-$c"
        e2e_reg_dword "$key" "Show all adapters by default" 1
        e2e_reg_dword "$key" "Show history graphs" 1
        # The dark case is the shown one in the dark look.
        [ "$c" = dark ] && e2e_reg_dword "$key" "Theme" 2
        case $c in
        shown | dark)
            e2e_reg_dword "$key" "Show details" 1
            e2e_reg_dword "$key" "Update speed" 0
            e2e_reg_dword "$key" "Detailed view left" 0
            e2e_reg_dword "$key" "Detailed view top" 0
            e2e_reg_dword "$key" "Detailed view width" 760
            ;;
        icon)
            e2e_reg_dword "$key" "Show graphs in taskbar icon" 1
            e2e_reg_dword "$key" "Taskbar graph index" 1
            ;;
        esac
    fi
    E2E_WORK=$work
    local first=${#NS_EXTRA_PIDS[@]}
    traffic $((WARMUP + DURATION + 20))
    local ok=1
    case $c in
    # "-tip": a new tip every 10 s, as the program's tip reaches the shell
    # while no pointer rests on the icon (with the icon graph it rides along
    # with the picture).
    hidden) start floor-hidden "$floor_exe" -echo -tip ;;
    shown | dark) start "floor-$c" "$floor_exe" -echo -tip && start "repaint-floor-$c" "$repaint_exe" -echo -tip ;;
    icon) start floor-icon "$floor_exe" -icon -echo ;;
    esac || { echo "bench: $c: a floor program did not come up" >&2; exit 2; }
    if [ "$program_built" = 1 ]; then
        case $c in
        shown | dark) start "program-$c" "$program_exe" || ok=0 ;;
        *) start "program-$c" "$program_exe" -quiet || ok=0 ;;
        esac
    else
        ok=0
    fi
    [ $ok = 1 ] || { program_ok=0; echo "bench: $c: the program's main window did not come up" >&2; }
    # The pointer rests off every window (top right; the tray is at the
    # bottom right). Xvfb starts it at the screen's centre, on the windows,
    # and resting on a control with a hint it keeps comctl32's tool tip
    # checking it ten times a second, whichever program it is.
    for n in "${names[@]}"; do
        use_session "$n"
        under=$(e2e_driver pointer 1000 20 2>/dev/null | tr -d '\r')
        case $under in
        "" | "#32769") ;;
        *) echo "bench: $n: the pointer rests on a $under window" >&2 ;;
        esac
    done
    sleep "$WARMUP"
    for n in "${names[@]}"; do
        snapshot "$n" "$work/$n/before"
    done
    [ -n "${PROFILE:-}" ] && profile "${names[@]}"
    sleep "$DURATION"
    for n in "${names[@]}"; do
        snapshot "$n" "$work/$n/after"
    done
    for n in "${names[@]}"; do
        local exe=pg_floor.exe p
        case $n in repaint*) exe=pg_repaint_floor.exe ;; program*) exe=pulsegauge.exe ;; esac
        [ $ok = 1 ] || [ "${n#program}" = "$n" ] || continue
        echo "$c $n $(figures "$n" "$exe")" >>"$results"
        # Where the private memory is, for whoever wants to make it smaller.
        p=$("${figures_py[@]}" program-pid "$work/$n/after" "$exe")
        [ -n "$p" ] && cp "/proc/$p/smaps" "$work/$n/smaps" 2>/dev/null
    done
    if { [ "$c" = shown ] || [ "$c" = dark ]; } && command -v import >/dev/null; then
        use_session "program-$c"
        timeout 10 import -display "$DISPLAY" -window root "$work/program-$c.png" 2>/dev/null
    fi
    for n in "${names[@]}"; do
        stop "$n"
    done
    # This case's senders, sinks and program launchers, by process id.
    local i
    for ((i = first; i < ${#NS_EXTRA_PIDS[@]}; i++)); do
        kill "${NS_EXTRA_PIDS[$i]}" 2>/dev/null
        wait "${NS_EXTRA_PIDS[$i]}" 2>/dev/null
    done
}

timing_exe=$wb/bench/timing/pg_timing.exe
timings=$work/timings.txt
: >"$timings"

# timed ARGS...: pg_timing inside the start session; its line of figures
# (empty when nothing came in time). Through a file: the programs it starts
# would keep a pipe open.
timed() {
    local out=$work/start/timing.out
    : >"$out"
    ns_a wine "$timing_exe" "$@" >"$out" 2>>"$work/start/timing.log" </dev/null
    cat "$out"
}

# ended CLASS: the window of CLASS closed and its program gone.
ended() {
    e2e_driver --class "$1" close >/dev/null 2>&1
    e2e_driver --class "$1" wait-gone 20 >/dev/null 2>&1
}

# rebuilds LABEL: the program shown, REBUILDS rebuilds timed, the program ended.
rebuilds() {
    local r t
    timed paint TfMain_Pulsegauge "$program_win" >/dev/null
    for ((r = 0; r < REBUILDS; r++)); do
        t=$(timed rebuild TfMain_Pulsegauge)
        [ -n "$t" ] && echo "$1 program $t" >>"$timings"
    done
    # What was rebuilt, for whoever doubts the panel count.
    e2e_driver dump >"$work/start/$1.json" 2>/dev/null
    ended TfMain_Pulsegauge
}

run_start_case() {
    session start
    use_session start
    e2e_reg_dword "$key" "Show all adapters by default" 1
    e2e_reg_dword "$key" "Show history graphs" 1
    e2e_reg_dword "$key" "Show details" 1
    e2e_reg_dword "$key" "Update speed" 0
    e2e_reg_dword "$key" "Detailed view left" 0
    e2e_reg_dword "$key" "Detailed view top" 0
    e2e_reg_dword "$key" "Detailed view width" 760
    local floor_win i t
    floor_win=$(winepath -w "$floor_exe")
    program_win=$(winepath -w "$program_exe")
    for ((i = 0; i <= STARTS; i++)); do
        t=$(timed icon "$floor_win")
        ended PgFloor
        [ "$i" -gt 0 ] && [ -n "$t" ] && echo "icon floor $t" >>"$timings"
        t=$(timed icon "$program_win" -quiet)
        ended TfMain_Pulsegauge
        [ "$i" -gt 0 ] && [ -n "$t" ] && echo "icon program $t" >>"$timings"
        t=$(timed paint TfMain_Pulsegauge "$program_win")
        ended TfMain_Pulsegauge
        [ "$i" -gt 0 ] && [ -n "$t" ] && echo "paint program $t" >>"$timings"
    done
    rebuilds rebuild-4
    for ((i = 4; i < 20; i++)); do
        ns_add_pair "$i" || { echo "bench: cannot add veth pair $i" >&2; exit 2; }
    done
    rebuilds rebuild-20
    end_session start
}

for c in $CASES; do
    [ "$c" = start ] && continue
    echo "== Case $c: $DURATION s measured after $WARMUP s =="
    run_case "$c"
done
case " $CASES " in
*" start "*)
    echo "== Case start: $STARTS starts of each kind, $REBUILDS rebuilds with 4 and 20 adapters =="
    run_start_case
    ;;
esac

# --- Table and budgets --------------------------------------------------------------
report=$work/report.md
"${figures_py[@]}" report "$results" "$rows" "$DURATION" "$program_ok" "$timings" >"$report"
status=$?
load_end=$(cut -d' ' -f1-3 /proc/loadavg)
echo
cat "$report"
echo "load average (1, 5, 15 min): $load_start at the start, $load_end at the end"

if [ "$doc" != none ]; then
    # The document's text is docs/performance.template.md; sections written
    # into the document by hand, under headings of their own, stay.
    native=-
    [ -f "$work/native.txt" ] && native=$work/native.txt
    keep=-
    [ -f "$doc" ] && keep=$doc
    "${figures_py[@]}" doc "$root/docs/performance.template.md" "$report" "$native" "$keep" \
        "command_line=$command_line" "date=$(date -u '+%Y-%m-%d %H:%M UTC')" "cpus=$(nproc)" \
        "wine=$(wine --version 2>/dev/null)" "load_start=$load_start" "load_end=$load_end" \
        "note=${BENCH_NOTE:+ $BENCH_NOTE}" "rows=$rows" >"$work/performance.md" &&
        cp "$work/performance.md" "$doc" &&
        echo "bench: figures written to $doc" || echo "bench: cannot write $doc" >&2
fi
exit $status
