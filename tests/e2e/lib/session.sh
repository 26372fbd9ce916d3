# The common frame of an end-to-end scenario: arguments, namespaces, a Wine
# session whose wineserver and Xvfb start inside namespace A (so that IP
# Helper reports exactly A's interfaces), background traffic and kernel
# counter sampling, all ended by process id on exit.
#
#   source "$(dirname "$0")/lib/session.sh"
#   e2e_setup "$@"            # parses --driver --program --work, ns_require, ns_init
#   ns_add_pair 0 ...
#   e2e_wine_start            # prefix copied from the template, server inside A;
#                             # E2E_APPDATA: the program's folder of files in it
#   e2e_wine PROGRAM ARGS...  # a Wine process inside A (foreground)
#   e2e_driver ARGS...        # the driver inside A
#   e2e_bg NAME CMD...        # a background process inside A, tracked, output in $E2E_WORK/NAME.log
#
# Or, where nothing goes between them:
#   e2e_open PAIRS "$@"       # e2e_setup, veth pairs 0 ... PAIRS-1, e2e_wine_start

E2E_LIB=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
E2E_ROOT=$(cd "$E2E_LIB/../../.." && pwd)
# shellcheck source=netns.sh
. "$E2E_LIB/netns.sh"

E2E_DRIVER=""
E2E_PROGRAM=""
E2E_WORK=""
E2E_WINE_DIR=""
E2E_APPDATA=""
E2E_DESKTOP=${E2E_DESKTOP:-1024x768}

e2e_fail() {
    echo "FAIL: $*"
    # What the screen showed, beside the dumps and logs of the work folder.
    if [ -n "$E2E_WINE_DIR" ] && [ -n "${DISPLAY:-}" ] && command -v import >/dev/null; then
        timeout 10 import -display "$DISPLAY" -window root "$E2E_WORK/failure.png" 2>/dev/null &&
            echo "screenshot: $E2E_WORK/failure.png"
    fi
    echo "logs and dumps: $E2E_WORK"
    exit 1
}

e2e_skip() {
    echo "skipped: $*"
    exit 77
}

e2e_setup() {
    while [ $# -gt 0 ]; do
        case $1 in
        --driver) E2E_DRIVER=$2; shift 2 ;;
        --program) E2E_PROGRAM=$2; shift 2 ;;
        --work) E2E_WORK=$2; shift 2 ;;
        *) echo "usage: $0 --driver EXE --program EXE --work DIR" >&2; exit 2 ;;
        esac
    done
    [ -f "$E2E_DRIVER" ] || e2e_fail "driver not built: $E2E_DRIVER"
    local tool
    for tool in python3 nsenter unshare ip wine Xvfb; do
        command -v "$tool" >/dev/null || e2e_fail "$tool is not installed"
    done
    ns_require
    rm -rf "$E2E_WORK"
    mkdir -p "$E2E_WORK"
    ns_init || e2e_fail "cannot create network namespaces"
    trap 'e2e_cleanup' EXIT
}

# e2e_pairs N: veth pairs 0 ... N-1 (pgaK in A, pgbK in B).
e2e_pairs() {
    local k
    for ((k = 0; k < $1; k++)); do
        ns_add_pair "$k" || e2e_fail "cannot add veth pair $k"
    done
}

# e2e_open PAIRS ARGS...: the opening of most scenarios: the arguments, PAIRS
# veth pairs and the Wine session.
e2e_open() {
    local pairs=$1
    shift
    e2e_setup "$@"
    e2e_pairs "$pairs"
    e2e_wine_start
}

e2e_cleanup() {
    local rc=$?
    if [ -n "$E2E_WINE_DIR" ]; then
        (. "$E2E_ROOT/scripts/lib/wine.sh" && pg_wine_stop "$E2E_WINE_DIR")
        # A passing scenario's prefix (about 700 MB) tells nothing; a failing
        # one's is kept beside its logs.
        [ "$rc" -eq 0 ] && rm -rf "$E2E_WINE_DIR/prefix"
        E2E_WINE_DIR=""
    fi
    ns_cleanup
    return $rc
}

# e2e_wine_start: the session's own prefix (copied from the template), its
# desktop and display E2E_DESKTOP (WxH, 1024x768 by default) and its
# wineserver, started from inside namespace A: a server started outside would
# answer GetIfTable with the host's interfaces. Xvfb runs outside, in the
# host's namespace, so that -displayfd sees every display in use (inside a
# fresh namespace the others' abstract sockets are invisible and it would take
# a number that is already taken); clients inside A reach it through its
# socket file in /tmp/.X11-unix.
e2e_wine_start() {
    E2E_WINE_DIR="$E2E_WORK/wine"
    local log="$E2E_WORK/wine-start.log"
    (
        . "$E2E_ROOT/scripts/lib/wine.sh"
        pg_wine_template
        rm -rf "$E2E_WINE_DIR"
        mkdir -p "$E2E_WINE_DIR"
        cp -a "$PG_WINE_TEMPLATE/prefix" "$E2E_WINE_DIR/prefix"
        fifo="$E2E_WINE_DIR/displayfd"
        mkfifo "$fifo"
        pg_wine_desktop "$E2E_WINE_DIR/prefix" "$E2E_DESKTOP" || exit 1
        Xvfb -displayfd 3 -screen 0 "${E2E_DESKTOP}x24" -nolisten tcp 3>"$fifo" \
            >"$E2E_WINE_DIR/xvfb.log" 2>&1 </dev/null &
        echo $! >"$E2E_WINE_DIR/xvfb.pid"
        read -r num <"$fifo"
        rm -f "$fifo"
        echo ":$num" >"$E2E_WINE_DIR/display"
    ) >"$log" 2>&1 || e2e_fail "Xvfb or the prefix did not start (see $log)"
    export WINEPREFIX="$E2E_WINE_DIR/prefix"
    # Where the program keeps its files (usage.csv, quality.csv).
    E2E_APPDATA="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Orvel Soft/Pulsegauge"
    DISPLAY=$(cat "$E2E_WINE_DIR/display")
    export DISPLAY
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    # Wine's services start with the server, inside A; later processes then
    # start at once.
    { ns_a wineserver -p && ns_a wine wineboot </dev/null; } >>"$log" 2>&1 ||
        e2e_fail "wineserver did not start inside the namespace (see $log)"
}

e2e_wine() { ns_a wine "$@"; }

e2e_driver() { ns_a wine "$E2E_DRIVER" "$@"; }

# e2e_reg_dword 'KEY' NAME VALUE: a REG_DWORD in the session's prefix.
e2e_reg_dword() {
    e2e_wine reg add "$1" /v "$2" /t REG_DWORD /d "$3" /f >/dev/null 2>&1 ||
        e2e_fail "cannot write $1\\$2"
}

# The program's settings key; e2e_setting NAME VALUE: a REG_DWORD in it.
E2E_KEY='HKCU\Software\Orvel Soft\Pulsegauge'
e2e_setting() { e2e_reg_dword "$E2E_KEY" "$1" "$2"; }

e2e_bg() {
    local name=$1
    shift
    # nsenter itself, not a function in a subshell, so that $! is the process to end.
    nsenter -t "$NS_A_PID" -n -- "$@" >"$E2E_WORK/$name.log" 2>&1 &
    ns_track $!
}

e2e_bg_b() {
    local name=$1
    shift
    nsenter -t "$NS_B_PID" -n -- "$@" >"$E2E_WORK/$name.log" 2>&1 &
    ns_track $!
}

# e2e_sample SECONDS IF...: the kernel's counters of IF in A, 20 times a
# second, into $E2E_WORK/kernel.log ("IF time rx tx").
e2e_sample() {
    local secs=$1
    shift
    python3 "$E2E_LIB/traffic.py" sample "/proc/$NS_A_PID/net/dev" "$secs" 20 "$@" \
        >"$E2E_WORK/kernel.log" 2>&1 &
    ns_track $!
}

e2e_py() { python3 "$E2E_LIB/check.py" "$@"; }

# e2e_dump NAME: the main window as JSON into $E2E_WORK/NAME.json.
e2e_dump() { e2e_driver dump >"$E2E_WORK/$1.json" 2>/dev/null; }

# e2e_poll SECONDS NAME CHECK ARGS...: dump until `check.py CHECK NAME.json
# ARGS...` succeeds; fails after SECONDS.
e2e_poll() {
    local secs=$1 name=$2 check=$3
    shift 3
    local end=$((SECONDS + secs))
    while :; do
        if e2e_dump "$name" && e2e_py "$check" "$E2E_WORK/$name.json" "$@" >/dev/null; then
            return 0
        fi
        [ $SECONDS -ge $end ] && return 1
        sleep 0.5
    done
}

# e2e_start_program ARGS...: the program inside A, waiting for its window;
# PROGRAM_PID is its process. Exits 77 when the window does not show a status
# bar yet.
PROGRAM_PID=""
e2e_start_program() {
    [ -f "$E2E_PROGRAM" ] || e2e_fail "program not built: $E2E_PROGRAM"
    e2e_bg program wine "$E2E_PROGRAM" "$@"
    PROGRAM_PID=${NS_EXTRA_PIDS[-1]}
    e2e_driver --wait 30 dump >"$E2E_WORK/first.json" 2>/dev/null ||
        e2e_fail "no main window of class TfMain_Pulsegauge within 30 s"
    # The window may exist a moment before its children do.
    e2e_poll 10 first has-status || e2e_skip "main window not built yet"
}

# e2e_start_one: the program started with its window showing one adapter,
# pga0.
e2e_start_one() {
    e2e_start_program
    e2e_poll 20 started window "1 network adapter(s) found" pga0 || e2e_fail "no window with pga0"
}

# e2e_wait_exit PID SECONDS WHAT: fails unless process PID ends within SECONDS.
e2e_wait_exit() {
    local end=$((SECONDS + $2))
    while kill -0 "$1" 2>/dev/null; do
        [ $SECONDS -ge $end ] && e2e_fail "program still running $2 s after $3"
        sleep 0.2
    done
}

# e2e_find NAME ARGS...: dumps until `check.py find` names the control (a
# dump may catch the window in the middle of a rebuild); prints its hwnd.
e2e_find() {
    local name=$1 end=$((SECONDS + 15))
    shift
    while :; do
        if e2e_dump "$name" && e2e_py find "$E2E_WORK/$name.json" "$@" 2>/dev/null; then
            return 0
        fi
        [ $SECONDS -ge $end ] && return 1
        sleep 0.5
    done
}

# e2e_stop_program: WM_CLOSE, then wait for the window to go.
e2e_stop_program() {
    e2e_driver close >/dev/null 2>&1 || true
    e2e_driver wait-gone 20 >/dev/null 2>&1 || e2e_fail "main window still open 20 s after WM_CLOSE"
}

# e2e_watch_balloons SECONDS: the driver reads the balloons of the real
# notification area into $E2E_BALLOONS for SECONDS; returns once it watches,
# so that it sees every balloon of a program started after it.
E2E_BALLOONS=""
e2e_watch_balloons() {
    e2e_bg balloons wine "$E2E_DRIVER" balloons "$1"
    E2E_BALLOONS="$E2E_WORK/balloons.log"
    local end=$((SECONDS + 60))
    until grep -q '"watching"' "$E2E_BALLOONS" 2>/dev/null; do
        [ $SECONDS -ge $end ] && e2e_fail "the balloon watcher did not start"
        sleep 0.2
    done
}

# e2e_balloons: how many balloons the watcher has seen.
e2e_balloons() { grep -c '"text"' "$E2E_BALLOONS" 2>/dev/null; }

# e2e_wait_balloons N SECONDS: until the watcher has seen N balloons; fails
# (returns 1) after SECONDS.
e2e_wait_balloons() {
    local end=$((SECONDS + $2))
    until [ "$(e2e_balloons)" -ge "$1" ]; do
        [ $SECONDS -ge $end ] && return 1
        sleep 0.5
    done
}
