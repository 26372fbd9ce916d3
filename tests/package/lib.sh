# The frame of a release test: a Wine session of its own (a scratch copy of
# the template prefix, its own Xvfb and wineserver, stopped by process id),
# the release files of one dist folder and the end-to-end driver.
#
#   . "$(dirname "$0")/lib.sh"
#   pkg_setup "$@"        # --dist DIR --driver EXE --work DIR; starts the session
#   pkg_wine ARGS...      # a Wine process in the foreground
#   pkg_driver ARGS...    # the driver (tests/e2e/README.md)

PKG_LIB=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
PKG_ROOT=$(cd "$PKG_LIB/../.." && pwd)
PKG_DIST=""
PKG_DRIVER=""
PKG_WORK=""
PKG_SESSION=""
PKG_VERSION=""

pkg_fail() {
    echo "FAIL: $*"
    if [ -n "$PKG_SESSION" ] && [ -n "${DISPLAY:-}" ]; then
        timeout 10 import -display "$DISPLAY" -window root "$PKG_WORK/failure.png" 2>/dev/null &&
            echo "screenshot: $PKG_WORK/failure.png"
    fi
    echo "work folder: $PKG_WORK"
    exit 1
}

pkg_setup() {
    while [ $# -gt 0 ]; do
        case $1 in
        --dist) PKG_DIST=$2; shift 2 ;;
        --driver) PKG_DRIVER=$2; shift 2 ;;
        --work) PKG_WORK=$2; shift 2 ;;
        *) echo "usage: $0 --dist DIR --driver EXE --work DIR" >&2; exit 2 ;;
        esac
    done
    [ -f "$PKG_DRIVER" ] || pkg_fail "driver not built: $PKG_DRIVER"
    # The one version, as the CMake project states it.
    PKG_VERSION=$(sed -n 's/^project(Pulsegauge VERSION \([0-9.]*\).*/\1/p' "$PKG_ROOT/CMakeLists.txt")
    [ -n "$PKG_VERSION" ] || pkg_fail "no project version in CMakeLists.txt"
    . "$PKG_ROOT/scripts/lib/wine.sh"
    # A session an earlier run left here (ended by its timeout, say) stops
    # before its prefix goes: a wineserver is found by its prefix's device and
    # inode, a new copy takes a freed inode at once, and a server that
    # outlived its prefix would serve that copy, in any test.
    [ -d "$PKG_WORK/wine/prefix" ] && pg_wine_stop "$PKG_WORK/wine"
    rm -rf "$PKG_WORK"
    mkdir -p "$PKG_WORK"
    PKG_WORK=$(cd "$PKG_WORK" && pwd)
    PKG_DIST=$(cd "$PKG_DIST" && pwd)
    PKG_DRIVER=$(cd "$(dirname "$PKG_DRIVER")" && pwd)/$(basename "$PKG_DRIVER")
    PKG_ZIP="$PKG_DIST/Pulsegauge-$PKG_VERSION-x64.zip"
    PKG_SETUP="$PKG_DIST/Pulsegauge-$PKG_VERSION-x64-setup.exe"
    [ -f "$PKG_ZIP" ] || pkg_fail "no $PKG_ZIP"
    [ -f "$PKG_SETUP" ] || pkg_fail "no $PKG_SETUP"
    PKG_SESSION="$PKG_WORK/wine"
    trap 'pg_wine_stop "$PKG_SESSION"' EXIT
    # One session starts at a time: two starting side by side can both take
    # the display whose lock file is not there yet.
    local started
    started=$(
        exec 9>/tmp/pg-package-wine-start.lock
        flock 9
        pg_wine_start "$PKG_SESSION" 1024x768 >"$PKG_WORK/wine-start.log" 2>&1 9>&- && echo "$DISPLAY"
    )
    [ -n "$started" ] || pkg_fail "no Wine session (see $PKG_WORK/wine-start.log)"
    pg_wine_env "$PKG_SESSION"
    # Else every write may go to a registry that is not this session's, and
    # be lost when that server ends.
    pkg_own_server || pkg_fail "the session's wineserver is an older one, left running by a" \
        "deleted prefix at the same inode as $WINEPREFIX"
    # Wine's desktop, notification area and all, ends some seconds after its
    # last process: a driver waiting for a window that never comes keeps it
    # for the test, so that a look after the program's exit sees the desktop.
    (cd / && exec wine "$PKG_DRIVER" --class PkgKeepsTheDesktop --wait 300 dump </dev/null \
        >"$PKG_WORK/keeper.log" 2>&1) &
    PKG_LOCALAPPDATA=$(pkg_env LOCALAPPDATA)
    PKG_APPDATA=$(pkg_env APPDATA)
    PKG_USER_INSTDIR="$PKG_LOCALAPPDATA\\Programs\\Pulsegauge"
    PKG_USER_SHORTCUT="$PKG_APPDATA\\Microsoft\\Windows\\Start Menu\\Programs\\Pulsegauge.lnk"
    PKG_HISTORY_DIR="$PKG_APPDATA\\Orvel Soft\\Pulsegauge"
}

# pkg_own_server: the wineserver serving WINEPREFIX started with this test.
pkg_own_server() {
    local key p
    key=$(printf 'server-%x-%x' "0x$(stat -c %D "$WINEPREFIX")" "$(stat -c %i "$WINEPREFIX")")
    for p in $(pgrep -x wineserver64) $(pgrep -x wineserver); do
        [ "$(basename "$(readlink "/proc/$p/cwd" 2>/dev/null)")" = "$key" ] || continue
        [ "$(ps -o etimes= -p "$p")" -le "$SECONDS" ]
        return
    done
    return 1
}

pkg_wine() { wine "$@" </dev/null; }
pkg_driver() { wine "$PKG_DRIVER" "$@" </dev/null 2>>"$PKG_WORK/driver.log"; }

# pkg_env NAME: a Windows environment variable of the session.
pkg_env() { pkg_wine cmd /c "echo %$1%" 2>/dev/null | tr -d '\r'; }

# pkg_unix WINPATH: the same place in the Linux file system.
pkg_unix() { winepath -u "$1" 2>/dev/null; }

# pkg_reg_get KEY NAME: the data of a registry value; fails when there is
# none. A query that fails otherwise (reg itself ending badly) says so in
# the log, so that it is not taken for a missing value.
pkg_reg_get() {
    local out rc
    out=$(pkg_wine reg query "$1" /v "$2" 2>"$PKG_WORK/reg.err")
    rc=$?
    if [ $rc -gt 1 ]; then
        echo "reg query $1 /v $2 ended with $rc: $(tr -d '\r' <"$PKG_WORK/reg.err")" >&2
        return 2
    fi
    [ $rc = 0 ] || return 1
    printf '%s\n' "$out" | tr -d '\r' | sed -n "s/^    $2    REG_[A-Z_]*    //p" | grep . || return 1
}
pkg_reg_has_key() { pkg_wine reg query "$1" >/dev/null 2>&1; }
pkg_reg_set() { pkg_wine reg add "$1" /v "$2" /t "$3" /d "$4" /f >/dev/null 2>&1 || pkg_fail "cannot write $1\\$2"; }
pkg_reg_delete() { pkg_wine reg delete "$1" /v "$2" /f >/dev/null 2>&1; }

# pkg_expect_value KEY NAME DATA: the value holds exactly DATA.
pkg_expect_value() {
    local got
    got=$(pkg_reg_get "$1" "$2") || pkg_fail "no value $1\\$2"
    [ "$got" = "$3" ] || pkg_fail "$1\\$2 is [$got], not [$3]"
}

# pkg_until SECONDS CMD...: runs CMD until it succeeds; fails after SECONDS.
pkg_until() {
    local end=$((SECONDS + $1))
    shift
    until "$@"; do
        [ $SECONDS -ge $end ] && return 1
        sleep 0.3
    done
}

# pkg_start NAME WINPATH ARGS...: a program in the background, its output in NAME.log.
pkg_start() {
    local name=$1
    shift
    (cd / && exec wine "$@" </dev/null >"$PKG_WORK/$name.log" 2>&1) &
}

# The main window: there, then its children built (the status bar reads).
pkg_main_shown() { pkg_until 60 pkg_main_built; }
pkg_main_built() { pkg_driver dump >"$PKG_WORK/main.json" && pkg_py has-status "$PKG_WORK/main.json"; }
pkg_exit_program() {
    pkg_driver menu "E&xit" >/dev/null || pkg_fail "no E&xit menu item"
    pkg_driver wait-gone 20 >/dev/null || pkg_fail "main window still open 20 s after E&xit"
}
pkg_no_main_window() { ! pkg_driver dump >/dev/null; }

pkg_py() { python3 "$PKG_LIB/check.py" "$@"; }

# Another session, as far as a setup can tell: a desktop of its own, whose
# windows FindWindow on the session's desktop does not see. pkg_start_elsewhere
# starts the desktop with a program in the background; the explorer that
# makes the desktop stays while it has windows, so a later pkg_elsewhere runs
# a program there and returns (the driver too: its output comes back, through
# a pipe only).
pkg_start_elsewhere() {
    local name=$1
    shift
    (cd / && exec wine explorer /desktop=Elsewhere,640x480 "$@" </dev/null >"$PKG_WORK/$name.log" 2>&1) &
    # The program runs once the desktop stands.
    pkg_until 60 pkg_running "$1" || pkg_fail "$1 does not start on the other desktop"
}
pkg_elsewhere() { wine explorer /desktop=Elsewhere,640x480 "$@" </dev/null 2>>"$PKG_WORK/elsewhere.log" | cat; }
# pkg_running WINPATH: a process of this session runs that program (its
# first word: not the explorer that starts it).
pkg_running() { pkg_programs | grep -qixF "$1"; }
# pkg_programs: the program of every process of this session, one a line.
pkg_programs() { pkg_py programs "$WINEPREFIX"; }
# The main window there built, or gone; explorer gives no exit code of the
# driver, so its output tells.
pkg_elsewhere_built() { pkg_elsewhere_dump && pkg_py has-status "$PKG_WORK/elsewhere.json"; }
pkg_elsewhere_gone() { pkg_elsewhere_dump && ! pkg_py has-status "$PKG_WORK/elsewhere.json"; }
pkg_elsewhere_dump() { pkg_elsewhere "$PKG_DRIVER" dump >"$PKG_WORK/elsewhere.json" && [ -s "$PKG_WORK/elsewhere.json" ]; }

# The notification area: the right end of the taskbar at the bottom of the
# 1024 x 768 desktop. pkg_tray NAME saves it; pkg_tray_equal A B compares two.
pkg_tray() {
    import -display "$DISPLAY" -window root -crop 160x24+864+744 +repage "$PKG_WORK/tray-$1.png" \
        2>/dev/null || pkg_fail "no screenshot"
}
pkg_tray_equal() {
    local diff
    diff=$(compare -metric AE "$PKG_WORK/tray-$1.png" "$PKG_WORK/tray-$2.png" null: 2>&1) || true
    [ "$diff" = 0 ]
}
# pkg_tray_shows NAME: the program's icon has joined the empty tray (saved as "empty").
pkg_tray_shows() {
    pkg_until 15 pkg_tray_differs "$1" || pkg_fail "no icon in the notification area ($1)"
}
pkg_tray_differs() { pkg_tray "$1" && ! pkg_tray_equal empty "$1"; }
pkg_tray_empty_again() {
    pkg_until 15 pkg_tray_back "$1" || pkg_fail "the icon stays in the notification area ($1)"
}
pkg_tray_back() { pkg_tray "$1" && pkg_tray_equal empty "$1"; }

RUN_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
RUN_VALUE='Orvel Pulsegauge'
SETTINGS_KEY='HKCU\Software\Orvel Soft\Pulsegauge'
USER_UNINSTALL_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pulsegauge'
MACHINE_UNINSTALL_KEY='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pulsegauge'

# pkg_uninstall KEY ARGS...: the uninstall entry's QuietUninstallString, with
# more arguments, to its end: the uninstaller goes on in a copy of itself in
# the temporary folder after the one started returns, so that copy's end is
# waited for too.
pkg_uninstall() {
    local s exe args
    s=$(pkg_reg_get "$1" QuietUninstallString) || pkg_fail "no QuietUninstallString in $1"
    shift
    exe=${s#\"}
    exe=${exe%%\"*}
    args=${s#\"*\" }
    # shellcheck disable=SC2086 # the entry's arguments are words
    pkg_wine "$exe" $args "$@" >>"$PKG_WORK/uninstall.log" 2>&1 || pkg_fail "the uninstaller failed ($?)"
    pkg_until 60 pkg_no_uninstaller_copy || pkg_fail "the uninstaller's copy still runs after 60 s"
}
pkg_no_uninstaller_copy() { ! pkg_programs | grep -qiE '\\~nsu[^\\]*\.tmp\\'; }

# pkg_gone WINPATH: the file or folder is no more.
pkg_gone() { [ ! -e "$(pkg_unix "$1")" ]; }

# pkg_expect_installed INSTDIR SHORTCUT KEY MODE: the installed files, the
# Start-menu shortcut to the program and the uninstall entry of an install
# in MODE (CurrentUser or AllUsers).
pkg_expect_installed() {
    local inst=$1 shortcut=$2 key=$3 mode=$4 f size exe_kb
    for f in pulsegauge.exe README.txt LICENSE.txt uninstall.exe; do
        [ -f "$(pkg_unix "$inst\\$f")" ] || pkg_fail "no $inst\\$f"
    done
    pkg_py shortcut-to "$(pkg_unix "$shortcut")" "$inst\\pulsegauge.exe" ||
        pkg_fail "no shortcut $shortcut to $inst\\pulsegauge.exe"
    pkg_expect_value "$key" DisplayName "Pulsegauge"
    pkg_expect_value "$key" Publisher "Orvel Soft"
    pkg_expect_value "$key" DisplayVersion "$PKG_VERSION"
    pkg_expect_value "$key" DisplayIcon "$inst\\pulsegauge.exe,0"
    pkg_expect_value "$key" InstallLocation "$inst"
    pkg_expect_value "$key" UninstallString "\"$inst\\uninstall.exe\" /$mode"
    pkg_expect_value "$key" QuietUninstallString "\"$inst\\uninstall.exe\" /$mode /S"
    size=$(pkg_reg_get "$key" EstimatedSize) || pkg_fail "no EstimatedSize in $key"
    exe_kb=$(($(stat -c %s "$(pkg_unix "$inst\\pulsegauge.exe")") / 1024))
    [ $((size)) -ge $exe_kb ] || pkg_fail "EstimatedSize $((size)) KB is below the program's $exe_kb KB"
}

# pkg_page TEXT BUTTON: once the setup's page shows TEXT, press BUTTON on it.
pkg_page() {
    pkg_until 30 pkg_page_shows "$1" || pkg_fail "no page with [$1]"
    pkg_driver --class '#32770' click "$2" >/dev/null || pkg_fail "no button $2 beside [$1]"
}
pkg_page_shows() {
    pkg_driver --class '#32770' dump >"$PKG_WORK/page.json" &&
        pkg_py texts "$PKG_WORK/page.json" | grep -qxF "$1"
}
