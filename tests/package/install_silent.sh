#!/usr/bin/env bash
# A silent per-user install with "Start Pulsegauge with Windows": the files,
# the Start-menu shortcut, the uninstall entry and the Run entry with their
# values; the program starts from the shortcut, shows its icon and runs from
# its new place (it writes the same Run entry itself). One version
# everywhere: the file names, the program file's version resource and
# manifest, the About box and the uninstall entry say the CMake project's.
# Installed again the option stays as set, or goes off with =0; /D sets the
# folder. Neither the setup nor the uninstaller asks for administrator rights
# as it starts.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
pkg_setup "$@"

pkg_tray empty
pkg_wine "$PKG_SETUP" /S /StartWithWindows=1 >"$PKG_WORK/setup.log" 2>&1 ||
    pkg_fail "the silent install failed ($?)"

inst="$PKG_USER_INSTDIR"
dir=$(pkg_unix "$inst")
listing=$(cd "$dir" 2>/dev/null && ls | tr '\n' ' ')
[ "$listing" = "LICENSE.txt README.txt pulsegauge.exe uninstall.exe " ] ||
    pkg_fail "$inst holds [$listing]"
unzip -q -d "$PKG_WORK/zip" "$PKG_ZIP" || pkg_fail "cannot unpack the zip"
for f in pulsegauge.exe README.txt LICENSE.txt; do
    cmp -s "$dir/$f" "$PKG_WORK/zip/$f" || pkg_fail "the installed $f is not the zip's"
done
pkg_expect_installed "$inst" "$PKG_USER_SHORTCUT" "$USER_UNINSTALL_KEY" CurrentUser
pkg_reg_has_key "$MACHINE_UNINSTALL_KEY" && pkg_fail "a per-user install wrote a per-machine entry"

command="\"$inst\\pulsegauge.exe\" -quiet"
pkg_expect_value "$RUN_KEY" "$RUN_VALUE" "$command"

# No UAC prompt as either starts: only the choice "for every user" asks.
for exe in "$PKG_SETUP" "$dir/uninstall.exe"; do
    level=$(pkg_py execution-level "$exe") || pkg_fail "no manifest in $exe"
    [ "$level" = asInvoker ] || pkg_fail "$(basename "$exe") asks for [$level], not asInvoker"
done
pkg_expect_value "$SETTINGS_KEY" "Start with Windows" 0x1

# One version.
v=$PKG_VERSION
want=$(printf '%s\n' "$v.0" "$v.0" "$v.0" "$v.0" "$v.0")
got=$(pkg_py versions "$dir/pulsegauge.exe")
[ "$got" = "$want" ] || pkg_fail "the program file states the versions [$(echo $got)], not $v.0"

pkg_wine start /unix "$(pkg_unix "$PKG_USER_SHORTCUT")" || pkg_fail "the shortcut does not start"
pkg_main_shown || pkg_fail "no main window after starting the shortcut"
pkg_tray_shows started

pkg_driver menu "&About" >/dev/null || pkg_fail "no About menu item"
pkg_driver --class TfAbout --wait 10 dump >"$PKG_WORK/about.json" || pkg_fail "no About box"
pkg_py texts "$PKG_WORK/about.json" >"$PKG_WORK/about.txt"
grep -qx "Version $v" "$PKG_WORK/about.txt" ||
    pkg_fail "the About box does not say Version $v: $(grep Version "$PKG_WORK/about.txt")"
# The terms the About box states are the licence's.
license=$(tr -d '\r' <"$dir/LICENSE.txt" | tr '\n' ' ' | tr -s ' ')
for term in "Copyright" "This program is free" "You may give copies" "The program is provided"; do
    text=$(grep "^$term" "$PKG_WORK/about.txt") || pkg_fail "the About box has no [$term...]"
    [[ "$license" == *"$text"* ]] || pkg_fail "LICENSE.txt does not state [$text]"
done
pkg_driver --class TfAbout click "&OK" >/dev/null || pkg_fail "no OK in the About box"
pkg_driver --class TfAbout wait-gone 10 >/dev/null || pkg_fail "the About box stays"

# The program's own Run entry at exit is the one the installer wrote.
pkg_reg_delete "$RUN_KEY" "$RUN_VALUE"
pkg_exit_program
pkg_tray_empty_again exited
pkg_expect_value "$RUN_KEY" "$RUN_VALUE" "$command"
# Installed again: without the switch the setting stays, with =0 it goes off.
pkg_wine "$PKG_SETUP" /S >"$PKG_WORK/setup2.log" 2>&1 || pkg_fail "the second install failed"
pkg_expect_value "$SETTINGS_KEY" "Start with Windows" 0x1
pkg_expect_value "$RUN_KEY" "$RUN_VALUE" "$command"
pkg_wine "$PKG_SETUP" /S /StartWithWindows=0 >"$PKG_WORK/setup3.log" 2>&1 || pkg_fail "the third install failed"
pkg_expect_value "$SETTINGS_KEY" "Start with Windows" 0x0
pkg_reg_get "$RUN_KEY" "$RUN_VALUE" >/dev/null && pkg_fail "the Run entry stays with /StartWithWindows=0"
# /D chooses the folder, also over the one of the install before.
pkg_wine "$PKG_SETUP" /S '/D=C:\Tools\Pulsegauge' >"$PKG_WORK/setup4.log" 2>&1 || pkg_fail "the install with /D failed"
pkg_expect_installed 'C:\Tools\Pulsegauge' "$PKG_USER_SHORTCUT" "$USER_UNINSTALL_KEY" CurrentUser
echo "passed: installed for the user with its shortcut, uninstall entry, Run entry and version $v, and into /D"
