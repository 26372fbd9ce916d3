#!/usr/bin/env bash
# A silent uninstall while the program runs: the program is asked to exit
# and does (its settings saved as at any exit), every installed file, the
# shortcut, the uninstall entry and the program's Run entry go, the settings
# and the usage history stay. With /RemoveSettings they go too; another
# copy's Run entry stays either way.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
pkg_setup "$@"

inst="$PKG_USER_INSTDIR"
history="$PKG_HISTORY_DIR\\usage.csv"
pkg_wine "$PKG_SETUP" /S /StartWithWindows=1 >"$PKG_WORK/setup.log" 2>&1 || pkg_fail "install failed"
mkdir -p "$(pkg_unix "$PKG_HISTORY_DIR")"
# In the program's own format: a file it cannot parse would be set aside.
record='2026-12-01,{6B29FC40-CA47-1067-B31D-00DD010662DA},Test adapter,1,2'
printf 'date,adapter,description,received,sent\r\n%s\r\n' "$record" >"$(pkg_unix "$history")"

pkg_tray empty
pkg_start program "$inst\\pulsegauge.exe"
pkg_main_shown || pkg_fail "no main window of the installed program"
pkg_tray_shows running
# Only an exit stores where the window stands.
pkg_driver move 40 50 500 >/dev/null || pkg_fail "cannot move the window"
pkg_reg_get "$SETTINGS_KEY" "Simple view left" >/dev/null && pkg_fail "settings saved before the exit"

pkg_uninstall "$USER_UNINSTALL_KEY"
pkg_no_main_window || pkg_fail "the program still runs after the uninstall"
removed() {
    pkg_gone "$inst" && pkg_gone "$PKG_USER_SHORTCUT" && ! pkg_reg_has_key "$USER_UNINSTALL_KEY" &&
        ! pkg_reg_get "$RUN_KEY" "$RUN_VALUE" >/dev/null
}
removed || pkg_fail "after the uninstall: folder $(pkg_gone "$inst" || echo kept)," \
    "shortcut $(pkg_gone "$PKG_USER_SHORTCUT" || echo kept)," \
    "entry $(pkg_reg_has_key "$USER_UNINSTALL_KEY" && echo kept)," \
    "Run entry [$(pkg_reg_get "$RUN_KEY" "$RUN_VALUE")]"
pkg_tray_empty_again uninstalled
pkg_expect_value "$SETTINGS_KEY" "Simple view left" 0x28
pkg_expect_value "$SETTINGS_KEY" "Simple view top" 0x32
pkg_expect_value "$SETTINGS_KEY" "Start with Windows" 0x1
grep -qF "$record" "$(pkg_unix "$history")" || pkg_fail "the usage history is gone"
compgen -G "$(pkg_unix "$PKG_HISTORY_DIR")/usage.csv.damaged-*" >/dev/null &&
    pkg_fail "the usage history was set aside as damaged"

# Again, removing the settings and the usage history; a Run entry of another
# copy (from the zip, say) is not this program's to remove.
pkg_wine "$PKG_SETUP" /S >"$PKG_WORK/setup2.log" 2>&1 || pkg_fail "second install failed"
pkg_expect_value "$RUN_KEY" "$RUN_VALUE" "\"$inst\\pulsegauge.exe\" -quiet"
other='"C:\Tools\Pulsegauge\pulsegauge.exe" -quiet'
pkg_reg_set "$RUN_KEY" "$RUN_VALUE" REG_SZ "$other"
pkg_uninstall "$USER_UNINSTALL_KEY" /RemoveSettings
removed_all() {
    pkg_gone "$inst" && ! pkg_reg_has_key "$USER_UNINSTALL_KEY" &&
        ! pkg_reg_has_key "$SETTINGS_KEY" && pkg_gone "$PKG_HISTORY_DIR"
}
removed_all || pkg_fail "after the uninstall with /RemoveSettings: folder" \
    "$(pkg_gone "$inst" || echo kept), entry $(pkg_reg_has_key "$USER_UNINSTALL_KEY" && echo kept)," \
    "settings $(pkg_reg_has_key "$SETTINGS_KEY" && echo kept), history $(pkg_gone "$PKG_HISTORY_DIR" || echo kept)"
pkg_reg_has_key 'HKCU\Software\Orvel Soft' && pkg_fail "the empty Orvel Soft key stays"
pkg_gone "$PKG_APPDATA\\Orvel Soft" || pkg_fail "the empty Orvel Soft folder stays"
pkg_expect_value "$RUN_KEY" "$RUN_VALUE" "$other"
echo "passed: uninstalled while running, settings and history kept, then removed on request"
