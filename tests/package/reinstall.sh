#!/usr/bin/env bash
# A newer version over an older one that is running, then the same version
# again: the running program is closed, the files replaced, the settings
# kept, and there is one uninstall entry with the newer version.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
pkg_setup "$@"

# The older release: the same installer script at 0.9.0, with a program file
# that differs from the new one (bytes past its end, which Windows ignores).
old="$PKG_WORK/old"
mkdir -p "$old/files"
unzip -q -d "$PKG_WORK/zip" "$PKG_ZIP" || pkg_fail "cannot unpack the zip"
cp "$PKG_WORK/zip/"* "$old/files/"
printf 'older release\0\0\0' >>"$old/files/pulsegauge.exe"
convert -size 16x16 xc:navy "$old/icon.ico" || pkg_fail "no icon for the older installer"
makensis -V1 -INPUTCHARSET UTF8 -DVERSION=0.9.0 "-DFILES=$old/files" "-DICON=$old/icon.ico" \
    "-DOUTFILE=$old/setup.exe" "$PKG_ROOT/packaging/installer.nsi" >"$old/makensis.log" 2>&1 ||
    pkg_fail "cannot build the older installer (see $old/makensis.log)"

inst="$PKG_USER_INSTDIR"
dir=$(pkg_unix "$inst")
entries() {
    { pkg_wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall'
      pkg_wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'; } 2>/dev/null |
        tr -d '\r' | grep -ci 'uninstall\\.*pulsegauge'
}
pkg_wine "$old/setup.exe" /S >"$PKG_WORK/setup-old.log" 2>&1 || pkg_fail "the older install failed"
pkg_expect_value "$USER_UNINSTALL_KEY" DisplayVersion 0.9.0
pkg_reg_set "$SETTINGS_KEY" "Graph height" REG_DWORD 77
pkg_start old-program "$inst\\pulsegauge.exe"
pkg_main_shown || pkg_fail "the older program does not start"

n=0
for round in "newer over older (running)" "the same again"; do
    n=$((n + 1))
    pkg_wine "$PKG_SETUP" /S >"$PKG_WORK/setup$n.log" 2>&1 || pkg_fail "$round: install failed"
    pkg_no_main_window || pkg_fail "$round: the older program still runs"
    cmp -s "$dir/pulsegauge.exe" "$PKG_WORK/zip/pulsegauge.exe" ||
        pkg_fail "$round: the program file is not the new one"
    pkg_expect_value "$USER_UNINSTALL_KEY" DisplayVersion "$PKG_VERSION"
    pkg_expect_value "$USER_UNINSTALL_KEY" InstallLocation "$inst"
    [ "$(entries)" = 1 ] || pkg_fail "$round: $(entries) uninstall entries"
    # Saved at the older program's exit, and left alone by the installer.
    pkg_expect_value "$SETTINGS_KEY" "Graph height" 0x4d
    pkg_expect_value "$SETTINGS_KEY" "Start with Windows" 0x0
    pkg_reg_get "$RUN_KEY" "$RUN_VALUE" >/dev/null && pkg_fail "$round: a Run entry nobody asked for"
done
echo "passed: $PKG_VERSION over 0.9.0 while it ran, and over itself; settings kept, one entry"
