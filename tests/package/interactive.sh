#!/usr/bin/env bash
# The installer and the uninstaller as a user clicks through them. The
# options page offers "Only me" first and "Start Pulsegauge with Windows" as
# the setting stands; ticked, the program starts at log-on, unticked on a
# later install it no longer does. "Run Pulsegauge" at the end starts the
# installed program; the uninstaller closes it, offers removing the settings
# as a real check box, states no space "required" and keeps the settings.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
pkg_setup "$@"

inst="$PKG_USER_INSTDIR"
command="\"$inst\\pulsegauge.exe\" -quiet"
autostart="&Start Pulsegauge with Windows"
for_me="&Only me (no administrator rights needed)"
for_all="&Anyone who uses this computer (needs administrator rights)"

# expect_state TEXT "CHECKED VISIBLE": a button of the page shown last.
expect_state() {
    local got
    got=$(pkg_py state "$PKG_WORK/page.json" "$1") || pkg_fail "no [$1] on the page"
    [ "$got" = "$2" ] || pkg_fail "[$1] is [$got] (checked visible), not [$2]"
}
# set_check TEXT 0|1: the page's check box set so, as a click does; the click
# is posted, so it is sent again until the box reads so.
set_check() { pkg_until 30 checked_so "$@" || pkg_fail "[$1] does not become $2"; }
checked_so() {
    pkg_driver --class '#32770' check "$1" "$2" >/dev/null &&
        pkg_driver --class '#32770' dump >"$PKG_WORK/page.json" &&
        [ "$(pkg_py state "$PKG_WORK/page.json" "$1")" = "$2 1" ]
}
# No page of the uninstaller claims space: removing needs none.
no_space_text() {
    pkg_py texts "$PKG_WORK/page.json" | grep '^Space required' &&
        pkg_fail "the uninstaller's page states a space required"
    return 0
}

# First install: nothing set before, the user ticks the start option.
pkg_start setup "$(pkg_unix "$PKG_SETUP")"
pkg_page "License Agreement" "I &Agree"
pkg_until 30 pkg_page_shows "Choose Options" || pkg_fail "no options page"
expect_state "$for_me" "1 1"
expect_state "$for_all" "0 1"
expect_state "$autostart" "0 1"
set_check "$autostart" 1
pkg_page "Choose Options" "&Next >"
pkg_page "Choose Install Location" "&Install"
pkg_page "Run Pulsegauge" "&Finish"
pkg_main_shown || pkg_fail "\"Run Pulsegauge\" did not start the program"
pkg_expect_value "$RUN_KEY" "$RUN_VALUE" "$command"
pkg_expect_value "$SETTINGS_KEY" "Start with Windows" 0x1
pkg_expect_installed "$inst" "$PKG_USER_SHORTCUT" "$USER_UNINSTALL_KEY" CurrentUser
# The program that runs is the installed one: its exit writes its own path.
pkg_reg_delete "$RUN_KEY" "$RUN_VALUE"
pkg_exit_program
pkg_expect_value "$RUN_KEY" "$RUN_VALUE" "$command"

# Installed again: the option shows as set, and unticked it goes off.
pkg_start setup2 "$(pkg_unix "$PKG_SETUP")"
pkg_page "License Agreement" "I &Agree"
pkg_until 30 pkg_page_shows "Choose Options" || pkg_fail "no options page the second time"
expect_state "$autostart" "1 1"
set_check "$autostart" 0
pkg_page "Choose Options" "&Next >"
pkg_page "Choose Install Location" "&Install"
pkg_until 30 pkg_page_shows "Run Pulsegauge" || pkg_fail "no finish page the second time"
set_check "Run Pulsegauge" 0
pkg_page "Run Pulsegauge" "&Finish"
pkg_driver --class '#32770' wait-gone 20 >/dev/null || pkg_fail "the setup stays open"
pkg_no_main_window || pkg_fail "the program started with Run Pulsegauge unticked"
pkg_expect_value "$SETTINGS_KEY" "Start with Windows" 0x0
pkg_reg_get "$RUN_KEY" "$RUN_VALUE" >/dev/null && pkg_fail "the Run entry stays after unticking"

pkg_start program "$inst\\pulsegauge.exe"
pkg_main_shown || pkg_fail "the installed program does not start"
pkg_start uninstaller "$inst\\uninstall.exe" /CurrentUser
pkg_until 30 pkg_page_shows "Uninstall Pulsegauge" || pkg_fail "no first uninstaller page"
no_space_text
pkg_page "Uninstall Pulsegauge" "&Next >"
pkg_until 30 pkg_page_shows "Your settings and usage history stay unless you tick the box below." ||
    pkg_fail "no page for the settings"
no_space_text
expect_state "&Also remove my settings and usage history" "0 1"
pkg_page "Your settings and usage history stay unless you tick the box below." "&Uninstall"
pkg_page "Uninstallation Complete" "&Close"
pkg_until 60 pkg_no_uninstaller_copy || pkg_fail "the uninstaller still runs after Close"
pkg_no_main_window || pkg_fail "the program still runs after the uninstall"
pkg_gone "$inst" || pkg_fail "$inst stays"
pkg_reg_has_key "$USER_UNINSTALL_KEY" && pkg_fail "the uninstall entry stays"
pkg_expect_value "$SETTINGS_KEY" "Start with Windows" 0x0
echo "passed: clicked through the installer twice (start option on, then off) and the uninstaller"
