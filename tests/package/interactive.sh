#!/usr/bin/env bash
# The installer and the uninstaller as a user clicks through them. The
# "Start Pulsegauge with Windows" option starts as the setting stands (on
# here, from an earlier copy), "Run Pulsegauge" at the end starts the
# installed program, and the uninstaller closes it and keeps the settings.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
pkg_setup "$@"

inst="$PKG_USER_INSTDIR"
command="\"$inst\\pulsegauge.exe\" -quiet"
pkg_reg_set "$SETTINGS_KEY" "Start with Windows" REG_DWORD 1
pkg_start setup "$(pkg_unix "$PKG_SETUP")"
pkg_page "License Agreement" "I &Agree"
pkg_page "Choose Users" "&Next >"
pkg_page "Choose Components" "&Next >"
pkg_page "Choose Install Location" "&Install"
pkg_page "Run Pulsegauge" "&Finish"
pkg_main_shown || pkg_fail "\"Run Pulsegauge\" did not start the program"
pkg_expect_value "$RUN_KEY" "$RUN_VALUE" "$command"
pkg_expect_installed "$inst" "$PKG_USER_SHORTCUT" "$USER_UNINSTALL_KEY" CurrentUser
# The program that runs is the installed one: its exit writes its own path.
pkg_reg_delete "$RUN_KEY" "$RUN_VALUE"
pkg_exit_program
pkg_expect_value "$RUN_KEY" "$RUN_VALUE" "$command"

pkg_start program "$inst\\pulsegauge.exe"
pkg_main_shown || pkg_fail "the installed program does not start"
pkg_start uninstaller "$inst\\uninstall.exe" /CurrentUser
pkg_page "Uninstall Pulsegauge" "&Next >"
pkg_page "Your settings and usage history stay unless you tick the box below." "&Uninstall"
pkg_page "Uninstallation Complete" "&Close"
pkg_no_main_window || pkg_fail "the program still runs after the uninstall"
pkg_until 20 pkg_gone "$inst" || pkg_fail "$inst stays"
pkg_reg_has_key "$USER_UNINSTALL_KEY" && pkg_fail "the uninstall entry stays"
pkg_reg_get "$RUN_KEY" "$RUN_VALUE" >/dev/null && pkg_fail "the Run entry stays"
pkg_expect_value "$SETTINGS_KEY" "Start with Windows" 0x1
echo "passed: clicked through the installer and the uninstaller"
