#!/usr/bin/env bash
# The per-machine choice: /AllUsers installs into Program Files with the
# shortcut in every user's Start menu and the uninstall entry for the
# machine; a later setup updates that install, and its QuietUninstallString
# removes them again, keeping the user's settings and usage history, or with
# /RemoveSettings removing those of the user who uninstalls.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
pkg_setup "$@"

inst="$(pkg_env ProgramW6432)\\Pulsegauge"
shortcut="$(pkg_env ProgramData)\\Microsoft\\Windows\\Start Menu\\Programs\\Pulsegauge.lnk"
pkg_wine "$PKG_SETUP" /S /AllUsers >"$PKG_WORK/setup.log" 2>&1 || pkg_fail "the install failed"
key=$MACHINE_UNINSTALL_KEY
pkg_expect_installed "$inst" "$shortcut" "$key" AllUsers
pkg_reg_has_key "$USER_UNINSTALL_KEY" && pkg_fail "a per-machine install wrote a per-user entry"
pkg_gone "$PKG_USER_INSTDIR" || pkg_fail "a per-machine install wrote into the user's folder"

# A later setup without /AllUsers finds the per-machine install and updates it.
pkg_wine "$PKG_SETUP" /S >"$PKG_WORK/setup2.log" 2>&1 || pkg_fail "the second install failed"
pkg_reg_has_key "$USER_UNINSTALL_KEY" && pkg_fail "the update wrote a per-user entry beside the machine's"
pkg_gone "$PKG_USER_INSTDIR" || pkg_fail "the update installed into the user's folder"
pkg_expect_value "$key" InstallLocation "$inst"

pkg_start program "$inst\\pulsegauge.exe"
pkg_main_shown || pkg_fail "the program does not start from $inst"
pkg_uninstall "$key"
pkg_no_main_window || pkg_fail "the program still runs after the uninstall"
removed() { pkg_gone "$inst" && pkg_gone "$shortcut" && ! pkg_reg_has_key "$key"; }
removed || pkg_fail "after the uninstall: folder $(pkg_gone "$inst" || echo kept)," \
    "shortcut $(pkg_gone "$shortcut" || echo kept), entry $(pkg_reg_has_key "$key" && echo kept)"
pkg_reg_has_key "$SETTINGS_KEY" || pkg_fail "the user's settings went with the per-machine program"

# The user's own history lies in the user's application data, not in the
# machine's: /RemoveSettings removes it there.
history="$PKG_HISTORY_DIR\\usage.csv"
mkdir -p "$(pkg_unix "$PKG_HISTORY_DIR")"
printf 'date,adapter,description,received,sent\r\n' >"$(pkg_unix "$history")"
pkg_wine "$PKG_SETUP" /S /AllUsers >"$PKG_WORK/setup3.log" 2>&1 || pkg_fail "the third install failed"
pkg_uninstall "$key" /RemoveSettings
removed_all() {
    pkg_gone "$inst" && ! pkg_reg_has_key "$key" && ! pkg_reg_has_key "$SETTINGS_KEY" &&
        pkg_gone "$PKG_HISTORY_DIR"
}
removed_all || pkg_fail "after the uninstall with /RemoveSettings: folder" \
    "$(pkg_gone "$inst" || echo kept), entry $(pkg_reg_has_key "$key" && echo kept)," \
    "settings $(pkg_reg_has_key "$SETTINGS_KEY" && echo kept), history $(pkg_gone "$PKG_HISTORY_DIR" || echo kept)"
echo "passed: installed for all users into $inst and removed again, then with the user's settings and history"
