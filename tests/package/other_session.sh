#!/usr/bin/env bash
# Pulsegauge running in another session, where no window of it can be found:
# an install over it says so, changes nothing and goes on with Retry once
# that copy has exited; an uninstall keeps every file and the uninstall
# entry (exit code 2) instead of removing the entry and leaving the files.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
pkg_setup "$@"

inst="$PKG_USER_INSTDIR"
dir=$(pkg_unix "$inst")
pkg_wine "$PKG_SETUP" /S >"$PKG_WORK/setup.log" 2>&1 || pkg_fail "the first install failed"
# Marked, to tell the installed program file from the setup's.
printf 'installed before\0' >>"$dir/pulsegauge.exe"
cp "$dir/pulsegauge.exe" "$PKG_WORK/installed.exe"
pkg_start_elsewhere program "$inst\\pulsegauge.exe"
pkg_until 60 pkg_elsewhere_built || pkg_fail "the program does not start on the other desktop"
pkg_no_main_window || pkg_fail "the other desktop's window is seen from the session's desktop"

# The uninstaller in place (_?=), so that its end and exit code are its own.
pkg_wine "$dir/uninstall.exe" /CurrentUser /S "_?=$inst" >>"$PKG_WORK/uninstall.log" 2>&1
code=$?
[ $code = 2 ] || pkg_fail "the uninstall beside the running copy ended with $code, not 2"
for f in pulsegauge.exe README.txt LICENSE.txt uninstall.exe; do
    [ -f "$dir/$f" ] || pkg_fail "the uninstall removed $f while the program ran elsewhere"
done
pkg_expect_value "$USER_UNINSTALL_KEY" DisplayVersion "$PKG_VERSION"
[ -f "$(pkg_unix "$PKG_USER_SHORTCUT")" ] || pkg_fail "the uninstall removed the shortcut"

# The install as a user clicks it: the box names the other session.
pkg_start setup2 "$(pkg_unix "$PKG_SETUP")"
pkg_page "License Agreement" "I &Agree"
pkg_page "Choose Options" "&Next >"
pkg_page "Choose Install Location" "&Install"
box="Pulsegauge is running in another session (another user of this computer, or a remote session), from $inst."
box_shows() {
    pkg_driver --class '#32770' dump >"$PKG_WORK/box.json" &&
        pkg_py texts "$PKG_WORK/box.json" | tr -d '\r' | grep -qxF "$box"
}
pkg_until 30 box_shows || pkg_fail "no box about the other session: $(pkg_py texts "$PKG_WORK/box.json")"
cmp -s "$dir/pulsegauge.exe" "$PKG_WORK/installed.exe" || pkg_fail "the program file changed under the running copy"
pkg_running "$inst\\pulsegauge.exe" || pkg_fail "the copy on the other desktop was ended"
# That user exits it; Retry installs.
pkg_elsewhere "$PKG_DRIVER" menu "E&xit" >/dev/null
pkg_until 30 pkg_elsewhere_gone || pkg_fail "the program on the other desktop does not exit"
pkg_driver --class '#32770' click "&Retry" >/dev/null || pkg_fail "no Retry in the box"
pkg_page "Run Pulsegauge" "&Finish"
pkg_main_shown || pkg_fail "\"Run Pulsegauge\" did not start the program after Retry"
unzip -q -d "$PKG_WORK/zip" "$PKG_ZIP" || pkg_fail "cannot unpack the zip"
cmp -s "$dir/pulsegauge.exe" "$PKG_WORK/zip/pulsegauge.exe" || pkg_fail "Retry did not replace the program file"
echo "passed: with a copy running elsewhere, the uninstall kept everything and the install waited for Retry"
