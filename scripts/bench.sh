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
#   CASES      any of "hidden shown icon start" (default all four; start
#              runs last, since it adds interfaces to the namespace)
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
# A default run takes about 13 minutes after building: three cases of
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
CASES=${CASES:-hidden shown icon start}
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
clk=$(getconf CLK_TCK)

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
done
# lo plus the four pairs: the rows of the interface table.
rows=$(($(wc -l <"/proc/$NS_A_PID/net/dev") - 2))
# The traffic store: the history (10800 slots of two 64-bit counters per
# row) and the two interface tables, snapshot and read (room for 128 rows of
# 320 bytes each).
store_kb=$(((10800 * rows * 16 + 2 * 128 * 320) / 1024))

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
    local prefix=$work/$1/wine/prefix d
    for d in /proc/[0-9]*; do
        [ -r "$d/environ" ] || continue
        # Xvfb comes from its pid file: a later session's may carry this prefix.
        [ "$(cat "$d/comm" 2>/dev/null)" = Xvfb ] && continue
        if tr '\0' '\n' 2>/dev/null <"$d/environ" | grep -qxF "WINEPREFIX=$prefix"; then
            echo "${d#/proc/}"
        fi
    done
}

# snapshot NAME FILE: "pid comm ticks rss_kb" of every process of the session.
snapshot() {
    local p comm ticks rss
    : >"$2"
    for p in $(pids "$1") $(cat "$work/$1/wine/xvfb.pid" 2>/dev/null); do
        comm=$(tr ' ' '_' <"/proc/$p/comm" 2>/dev/null) || continue
        # Fields 14 and 15 of stat, counted after the ")" that ends comm.
        ticks=$(sed 's/.*) //' "/proc/$p/stat" 2>/dev/null | awk '{print $12 + $13}') || continue
        rss=$(awk '/^RssAnon:/ {print $2}' "/proc/$p/status" 2>/dev/null)
        echo "$p $comm $ticks ${rss:-0}" >>"$2"
    done
}

# figures NAME EXE_COMM: from the two snapshots, one line of
# "total program wineserver explorer winedevice others xvfb rss_start rss_end" (CPU in s).
figures() {
    awk -v exe="$2" -v clk="$clk" '
        FNR == NR { t0[$1] = $3; r0[$1] = $4; next }
        {
            d = $3 - ($1 in t0 ? t0[$1] : 0)
            if ($2 == "Xvfb") { xvfb += d; next }
            total += d
            if (substr($2, 1, 15) == substr(exe, 1, 15)) { prog += d; rs = r0[$1]; re = $4 }
            else if ($2 ~ /^wineserver/) srv += d
            else if ($2 == "explorer.exe") expl += d
            else if ($2 == "winedevice.exe") dev += d
            else other += d
        }
        END {
            printf "%.2f %.2f %.2f %.2f %.2f %.2f %.2f %d %d\n", total / clk, prog / clk, srv / clk,
                expl / clk, dev / clk, other / clk, xvfb / clk, rs, re
        }' "$work/$1/before" "$work/$1/after"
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
    icon) names=(floor-icon program-icon) ;;
    esac
    for n in "${names[@]}"; do
        session "$n"
    done
    if [ "$program_built" = 1 ]; then
        use_session "program-$c"
        e2e_reg_dword "$key" "Show all adapters by default" 1
        e2e_reg_dword "$key" "Show history graphs" 1
        case $c in
        shown)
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
    hidden) start floor-hidden "$floor_exe" ;;
    shown) start floor-shown "$floor_exe" && start repaint-floor-shown "$repaint_exe" ;;
    icon) start floor-icon "$floor_exe" -icon ;;
    esac || { echo "bench: $c: a floor program did not come up" >&2; exit 2; }
    if [ "$program_built" = 1 ]; then
        case $c in
        shown) start "program-$c" "$program_exe" || ok=0 ;;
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
        p=$(awk -v e="${exe:0:15}" '$2 == e {print $1}' "$work/$n/after")
        [ -n "$p" ] && cp "/proc/$p/smaps" "$work/$n/smaps" 2>/dev/null
    done
    if [ "$c" = shown ] && command -v import >/dev/null; then
        use_session "program-$c"
        timeout 10 import -display "$DISPLAY" -window root "$work/program-shown.png" 2>/dev/null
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
python3 - "$results" "$store_kb" "$DURATION" "$program_ok" "$timings" >"$report" <<'PY'
import statistics
import sys

rows = [l.split() for l in open(sys.argv[1]) if l.strip()]
store_kb, duration, program_ok = int(sys.argv[2]), int(sys.argv[3]), sys.argv[4] == "1"
# "WHAT RUN MS [MS]": the start case's timings.
timed = {}
for l in open(sys.argv[5]):
    f = l.split()
    if len(f) >= 3:
        timed.setdefault((f[0], f[1]), []).append([float(x) for x in f[2:]])
fig = {}
print("| case | run | CPU total s | program | wineserver | explorer | winedevice | other | Xvfb (not counted) | RssAnon KB start → end |")
print("|---|---|---|---|---|---|---|---|---|---|")
for r in rows:
    case, name = r[0], r[1]
    v = [float(x) for x in r[2:9]]
    rs, re_ = int(r[9]), int(r[10])
    fig[name] = {"cpu": v[0], "rss": re_, "rss0": rs}
    print(f"| {case} | {name} | {v[0]:.2f} | {v[1]:.2f} | {v[2]:.2f} | {v[3]:.2f} | {v[4]:.2f} | {v[5]:.2f} | {v[6]:.2f} | {rs} → {re_} |")
print()
print(f"CPU over {duration} s; per-process figures count in clock ticks of 10 ms.")
budgets = []
worst = 0  # 0 pass, 1 over, 2 not measured

# Why a row stands where it does, where that is not plain from its limit.
notes = {
    "CPU, icon": "one shell call per redraw that changes the picture or the tip, none otherwise; "
                 "the floor makes one a second",
    "Start, quiet, to the icon": "medians of the starts timed side by side in the start case",
}

# counts=False: a row for information, which leaves the exit status alone.
def budget(label, measured, limit, unit, explain, counts=True):
    global worst
    note = notes.get(label, "")
    if measured is None:
        budgets.append((label, "—", f"{limit:.2f} {unit}" if limit is not None else "—", "—", "NOT MEASURED", explain, note))
        worst = max(worst, 2 if counts else 0)
        return
    ratio = measured / limit if limit else float("inf")
    state = "PASS" if measured <= limit else "OVER"
    if state == "OVER" and counts:
        worst = max(worst, 1)
    budgets.append((label, f"{measured:.2f} {unit}", f"{limit:.2f} {unit}", f"{ratio:.3f}", state, explain, note))

def cpu(n):
    return fig[n]["cpu"] if n in fig else None

repaint = None
if "repaint-floor-shown" in fig and "floor-shown" in fig:
    repaint = cpu("repaint-floor-shown") - cpu("floor-shown")
for case, floor, factor, extra in (("hidden", "floor-hidden", 1.15, False),
                                   ("icon", "floor-icon", 1.15, False),
                                   ("shown", "floor-shown", 1.5, True)):
    if floor not in fig:
        continue
    limit = factor * cpu(floor) + ((repaint or 0.0) if extra else 0.0)
    text = f"{factor} x floor" + (f" + repaint ({repaint:.2f} s)" if extra else "")
    budget(f"CPU, {case}", cpu("program-" + case), limit, "s", text)
for case in ("hidden", "icon", "shown"):
    floor = "floor-" + case
    if floor not in fig:
        continue
    limit = fig[floor]["rss"] + store_kb + 3 * 1024
    m = fig.get("program-" + case)
    budget(f"RssAnon, {case}", m["rss"] if m else None, limit, "KB",
           f"floor + store ({store_kb} KB) + 3 MB")

def median(what, run, column=0):
    runs = timed.get((what, run))
    return statistics.median(r[column] for r in runs) if runs else None

if timed:
    floor_icon = median("icon", "floor")
    if floor_icon is not None:
        budget("Start, quiet, to the icon", median("icon", "program"), 1.5 * floor_icon, "ms",
               "1.5 x floor's start to its icon")
print()
if repaint is not None:
    print(f"Repaint of four 700 x 100 detailed panels at High speed, on its own: {repaint:.2f} s CPU "
          f"over {duration} s ({1000 * repaint / duration:.2f} ms per second).")
    print()
if timed:
    print("| timed | run | times | median ms | fastest ms | slowest ms |")
    print("|---|---|---|---|---|---|")
    for what, run, column, text in (
            ("icon", "floor", 0, "start to the notification icon"),
            ("icon", "program", 0, "start to the notification icon (quiet start)"),
            ("paint", "program", 0, "start to the main window drawn (shown start)"),
            ("rebuild-4", "program", 0, "rebuild, 4 adapters: until handled"),
            ("rebuild-4", "program", 1, "rebuild, 4 adapters: until the window is drawn"),
            ("rebuild-20", "program", 0, "rebuild, 20 adapters: until handled"),
            ("rebuild-20", "program", 1, "rebuild, 20 adapters: until the window is drawn")):
        runs = [r[column] for r in timed.get((what, run), []) if len(r) > column]
        if runs:
            print(f"| {text} | {run} | {len(runs)} | {statistics.median(runs):.0f} | "
                  f"{min(runs):.0f} | {max(runs):.0f} |")
    print()
print("| budget | measured | limit | ratio | result | limit is | note |")
print("|---|---|---|---|---|---|---|")
for b in budgets:
    print("| " + " | ".join(b) + " |")
if not program_ok:
    print()
    print("The program's main window did not come up; its figures are missing.")
sys.exit(worst)
PY
status=$?
load_end=$(cut -d' ' -f1-3 /proc/loadavg)
echo
cat "$report"
echo "load average (1, 5, 15 min): $load_start at the start, $load_end at the end"

if [ "$doc" != none ]; then
    {
        cat <<EOF
# Performance

What the program costs beside the floor of any tray traffic monitor. The
floor (bench/floor, \`pg_floor.exe\`) reads the interface table once a
second with the program's buffer size and, for the icon case (\`-icon\`),
builds one 16 x 16 icon a second and hands it to the notification area
with one shell call. The
repaint floor (\`pg_repaint_floor.exe\`) does the same reads and repaints
four detailed panels a second with the program's own pieces (statistics
texts into six labels per panel and their hints, four 700 x 100 graphs
through the program's renderer); its cost beside the floor is the cost of
the repaint itself. Benchmarks, not tests: they print figures and are run on purpose.

Figures of the last run, produced by:

    $command_line

(\`DURATION\` seconds measured per case after \`WARMUP\`; a default run takes
about 13 minutes after building.) Run on $(date -u '+%Y-%m-%d %H:%M UTC'),
$(nproc) CPUs, $(wine --version 2>/dev/null); load average (1, 5, 15 min)
$load_start at the start and $load_end at the end.${BENCH_NOTE:+ $BENCH_NOTE} Network namespace with lo and
four veth pairs carrying UDP both ways ($rows interface rows). Within a case
the programs run side by side, each in a Wine session of its own (own
prefix, wineserver, explorer and Xvfb). CPU: utime + stime of every Wine
process of the session (the program, wineserver, explorer, winedevice and
the other services), in 10 ms ticks; Xvfb is listed apart and not counted.
Private memory: RssAnon of the program's own process. All three programs
are measured stripped of debug sections, as shipped. Every Windows binary
is linked with its sections aligned to pages in the file
(\`-Wl,--file-alignment=4096\`, cmake/Pulsegauge.cmake): Wine 8 then maps
the image from its file, as Windows does, instead of reading every section
into private memory (which cost the program about 470 KB and the floor
about 170 KB, and with debug information about 8 MB more).

Cases: hidden = started with "-quiet"; shown = detailed view at High speed
with four panels and history graphs; icon = started with "-quiet" and the
icon graph on (the hidden budget applies, against the floor with \`-icon\`);
start = what a user waits for, timed inside one Wine session by
\`pg_timing.exe\` (bench/timing): from process start (just before
CreateProcess) until the notification area holds the new icon (the floor,
and the program started "-quiet"), until the main window and every shown
window in it have nothing left to paint (the program shown in the detailed
view with history graphs), and for a rebuild of the adapter list (the
rebuild message, every panel destroyed and built again from fresh reads of
the interface table and the adapters) until its handler returned and until
the window is drawn again, with 4 adapters and, after 16 more veth pairs,
with 20. Floor and program start in turn, each after the one before has
ended; the first round is not counted. No traffic runs in the start case.

The icon graph reaches the shell with one call per redraw (the new icon and
the whole tool tip in one modify), and with none when the picture and the
tip are the same as the last ones handed over. With the bench's steady
traffic the icon's bars settle once its 16 columns are full, so the program
then makes hardly any shell call while the floor makes one a second with a
new picture each time (explorer's share in the icon case shows it); with
traffic that changes the picture at every redraw the program makes one call
a second, as the floor does (not measured here). A quiet start puts the
notification icon up before the rest of the main window is made (images,
menus, tool bar: about 130 ms under Wine), with its picture and tip in its
first call; what is left of the start to the icon is mostly Wine starting
the process and loading the program's libraries (comctl32 and uxtheme, about
35 ms, which the floor does not load).

The Wine services' cost follows the machine's load: on a quiet machine
winedevice serves the floor's \`GetIfTable\` reads in about 0.1 s over
120 s, while with other Wine work running beside it the same floor took
from 3.3 to 9.4 s, most of it winedevice's. Only the runs of one case,
measured side by side under the same load, are compared with each other.

Where the program's private memory goes beside the floor's, from the
smaps every run keeps (\`\$BENCH_WORK/NAME/smaps\`), Wine 8:

- comctl32, about 1.4 MB as soon as it is loaded: its start-up registers the
  tool-tip class, which loads the three tool-tip icons at their first size,
  256 x 256 at 32 bits (three 256 KB DIB sections, and about 0.5 MB more in
  Wine's C heap). The tool bar, status bar and hints need it; the floor has
  none of them.
- The traffic store: the history (10800 slots of 16 bytes per row) and the
  two interface tables (80 KB), allowed for in the budget.
- The graphs (shown case): the shared 32-bit picture they are all drawn in
  (core/graph; 345 KB at 862 x 100: the detailed view is at least 900 pixels
  wide) and each graph image's own picture, kept at 4 bits per pixel with
  the graph's five colours as colour table: 43 KB instead of 345, the same
  pixels (the 7-point labels are unsmoothed on either). The images reach the
  screen in bands of 16 rows, since Wine converts such a copy through a
  buffer as large as the copy and its C heap keeps that buffer. The
  conversion at every paint costs about 1 ms of CPU a second (side by side
  over 120 s: 1.50 s of the program's own CPU against 1.35 s with 32-bit
  pictures, which took 1.1 MB more).
- The executable only with its written pages (data, imports: about 20 KB),
  being mapped from its file.
- No library the program needs only now and then: the Save As dialog's
  comdlg32 is loaded at the first export (ui/library). Linked in, it brought
  winspool and through it the printing system's Unix libraries (cups,
  gnutls, kerberos, avahi, systemd: about 590 KB) into every run.
- The rest, about 1 MB: Wine's heaps for the windows, fonts, theme data
  and GDI objects of the main window.

Where the program's CPU went, from profiles of the program and its
wineserver (\`PROFILE=60\`, then \`perf report -i \$BENCH_WORK/NAME.perf\`):
almost all of it is requests to wineserver. With four panels shown the
program once took twice the repaint floor's CPU (2.87 s against 1.55 s over
120 s): comctl32's subclassing looks its data up in a window property on
every message, a server request under Wine, and a hinted label had three
such subclasses; and each label was measured on a window DC, which makes
Wine realise the font for X (Xlib rereading its resource files) at every
selection. The widget layer now subclasses its controls itself and feeds
their hints to the tool tip, and measures texts on a memory DC.

## Under Wine

EOF
        cat "$report"
        if [ -f "$work/native.txt" ]; then
            cat <<'EOF'

## Native (Google Benchmark, Release build of core/)

BM_Tick/N and BM_ResetHistory/N: one sampling tick and one history reset
with N interface rows. BM_PanelGraph700x100/b and BM_IconGraph16x16/b: one
graph at b seconds per column (High, Medium, Low, Very low = 1, 4, 12, 40);
slots_read is the number of history slots one drawing reads, slots_needed
the column edges its columns need (W div GraphStep + 3, neighbours share
one), slots_spanned the stretch of history they cover. BM_StatisticsTexts/b:
the six captions and four hints of one panel.

```
EOF
            grep -v '^\*\*\*WARNING' "$work/native.txt"
            echo '```'
        fi
    } >"$doc"
    echo "bench: figures written to $doc"
fi
exit $status
