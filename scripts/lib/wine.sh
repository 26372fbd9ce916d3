# Wine sessions for tests and runs: each with its own prefix, its own Xvfb
# display and its own wineserver, all stopped by process id.
# Source this file, then: pg_wine_start DIR; ...; pg_wine_stop DIR

PG_ROOT=${PG_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
PG_WINE_TEMPLATE=${PG_WINE_TEMPLATE:-$PG_ROOT/build/wine-template}

export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# A prefix made once and copied per session (creating one takes ~20 s, a copy ~1 s).
pg_wine_template() {
    [ -f "$PG_WINE_TEMPLATE/.ready" ] && return 0
    rm -rf "$PG_WINE_TEMPLATE"
    mkdir -p "$PG_WINE_TEMPLATE"
    local reg
    reg=$(mktemp --suffix=.reg)
    # Every process shares one virtual desktop with a taskbar and notification
    # area; crashes end the process instead of opening winedbg; fonts-wine's
    # folder is where Wine actually finds Tahoma and Marlett.
    cat >"$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]
"Default"="1024x768"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\Fonts]
"Path"="Z:\\usr\\share\\wine\\fonts"
REG
    (
        export WINEPREFIX="$PG_WINE_TEMPLATE/prefix"
        unset DISPLAY
        wineboot -i >/dev/null 2>&1
        wine regedit "$reg" >/dev/null 2>&1
        wineserver -w
    )
    rm -f "$reg"
    mkdir -p "$PG_WINE_TEMPLATE/prefix/drive_c/windows/Fonts"
    cp -n /usr/share/wine/fonts/* "$PG_WINE_TEMPLATE/prefix/drive_c/windows/Fonts/" 2>/dev/null || true
    touch "$PG_WINE_TEMPLATE/.ready"
}

# The test desktop: every window the tests show fits on it at 144 dpi (the
# detailed view is 1340 pixels wide there). A screen read that reaches past
# the desktop's edge reads black under Wine, so a smaller desktop hides what
# windows show.
PG_WINE_DESKTOP=${PG_WINE_DESKTOP:-1600x1200}

# pg_wine_desktop PREFIX WxH: the size of the prefix's virtual desktop. Wine
# takes it from the registry, not from the display: set it before any
# process of the prefix makes the desktop.
pg_wine_desktop() {
    local reg=$1/user.reg size=$2
    case $size in
    [1-9]*x[1-9]*) ;;
    *) echo "wine.sh: desktop size \"$size\" is not WxH" >&2; return 1 ;;
    esac
    sed -i '/^\[Software\\\\Wine\\\\Explorer\\\\Desktops\]/,/^$/ s/^"Default"=.*/"Default"="'"$size"'"/' "$reg"
    grep -q "^\"Default\"=\"$size\"" "$reg" ||
        { echo "wine.sh: cannot set the desktop size in $reg" >&2; return 1; }
}

# pg_wine_start DIR [WxH]: new prefix in DIR/prefix whose desktop is WxH,
# Xvfb and wineserver started; exports WINEPREFIX and DISPLAY for the caller.
# A session still running in DIR is stopped first.
pg_wine_start() {
    local dir=$1 size=${2:-$PG_WINE_DESKTOP}
    pg_wine_template || return 1
    pg_wine_stop "$dir"
    rm -rf "$dir"
    mkdir -p "$dir"
    cp -a "$PG_WINE_TEMPLATE/prefix" "$dir/prefix"
    pg_wine_desktop "$dir/prefix" "$size" || return 1
    export WINEPREFIX="$dir/prefix"
    # Pick the display number from the lock files in /tmp, not with -displayfd:
    # inside a network namespace Xvfb cannot see other servers' abstract
    # sockets and would take (and break) a display that is in use.
    local num
    for num in $(seq 20 400); do
        [ -e "/tmp/.X$num-lock" ] && continue
        Xvfb ":$num" -screen 0 "${size}x24" -nolisten tcp >"$dir/xvfb.log" 2>&1 &
        echo $! >"$dir/xvfb.pid"
        local i
        for i in $(seq 1 100); do
            [ -S "/tmp/.X11-unix/X$num" ] && break
            kill -0 "$(cat "$dir/xvfb.pid")" 2>/dev/null || break
            sleep 0.05
        done
        if kill -0 "$(cat "$dir/xvfb.pid")" 2>/dev/null && [ -S "/tmp/.X11-unix/X$num" ]; then
            break
        fi
        rm -f "$dir/xvfb.pid"
    done
    [ -f "$dir/xvfb.pid" ] || { echo "wine.sh: no free X display" >&2; return 1; }
    export DISPLAY=":$num"
    echo "$DISPLAY" >"$dir/display"
    # Exit 2: a server already answers for this prefix (one that outlived an
    # earlier prefix whose place the new copy took); the session would run
    # on that server's registry and display, not its own.
    local rc=0
    wineserver -p || rc=$?
    if [ "$rc" -ne 0 ]; then
        echo "wine.sh: wineserver did not start for $WINEPREFIX (exit $rc$([ "$rc" -eq 2 ] &&
            echo ": another server already answers for it"))" >&2
        pg_wine_stop_display "$dir"
        return 1
    fi
    # Wine's services answer at once afterwards instead of ~3 s per process.
    wine wineboot </dev/null >/dev/null 2>&1
}

# pg_wine_env DIR: re-export the session's variables (for another shell).
pg_wine_env() {
    export WINEPREFIX="$1/prefix"
    export DISPLAY=$(cat "$1/display")
}

pg_wine_stop_display() {
    if [ -f "$1/xvfb.pid" ]; then
        kill "$(cat "$1/xvfb.pid")" 2>/dev/null || true
        rm -f "$1/xvfb.pid"
    fi
}

pg_wine_stop() {
    local dir=$1
    if [ -d "$dir/prefix" ]; then
        WINEPREFIX="$dir/prefix" wineserver -k 2>/dev/null || true
    fi
    pg_wine_stop_display "$dir"
}
