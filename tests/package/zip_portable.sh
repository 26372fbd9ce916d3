#!/usr/bin/env bash
# SHA256SUMS of both release files; the portable zip: exactly the program,
# README.txt and LICENSE.txt; its program starts from wherever it is
# unpacked, a path with spaces too, shows its icon, and runs from there: the
# Run entry it writes at exit names it.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
pkg_setup "$@"

names=$(cut -d' ' -f3 "$PKG_DIST/SHA256SUMS" | LC_ALL=C sort | tr '\n' ' ')
[ "$names" = "$(basename "$PKG_SETUP") $(basename "$PKG_ZIP") " ] || pkg_fail "SHA256SUMS lists [$names]"
(cd "$PKG_DIST" && sha256sum --quiet -c SHA256SUMS) || pkg_fail "SHA256SUMS does not match the files"
listing=$(unzip -Z1 "$PKG_ZIP" | LC_ALL=C sort | tr '\n' ' ')
[ "$listing" = "LICENSE.txt README.txt pulsegauge.exe " ] || pkg_fail "the zip holds [$listing]"
unzip -q -d "$PKG_WORK/zip" "$PKG_ZIP" || pkg_fail "cannot unpack the zip"
cmp -s <(sed 's/$/\r/' "$PKG_ROOT/LICENSE") "$PKG_WORK/zip/LICENSE.txt" ||
    pkg_fail "LICENSE.txt is not the repository's LICENSE with Windows line ends"
head -n 1 "$PKG_WORK/zip/README.txt" | grep -q "^Orvel Pulsegauge $PKG_VERSION"$'\r$' ||
    pkg_fail "README.txt does not start with the name and version $PKG_VERSION"
for place in "Settings:" "Usage history:" "Removing it" "Starting it"; do
    grep -q "$place" "$PKG_WORK/zip/README.txt" || pkg_fail "README.txt does not say [$place]"
done

# "Start with Windows" on, so that each exit writes the program's own path.
pkg_reg_set "$SETTINGS_KEY" "Start with Windows" REG_DWORD 1
pkg_tray empty
n=0
for folder in 'C:\Pulsegauge' 'C:\users\Public\My Tools\Pulsegauge 1.0 (portable)'; do
    n=$((n + 1))
    dir=$(pkg_unix "$folder")
    [ -n "$dir" ] || pkg_fail "no Linux path for $folder"
    mkdir -p "$dir"
    unzip -q -o -d "$dir" "$PKG_ZIP" || pkg_fail "cannot unpack into $folder"
    pkg_reg_delete "$RUN_KEY" "$RUN_VALUE"
    pkg_start "program$n" "$folder\\pulsegauge.exe"
    pkg_main_shown || pkg_fail "no main window of the program in $folder"
    pkg_tray_shows "run$n"
    pkg_exit_program
    pkg_tray_empty_again "after$n"
    pkg_expect_value "$RUN_KEY" "$RUN_VALUE" "\"$folder\\pulsegauge.exe\" -quiet"
done
echo "passed: the zip holds its three files and runs from $n folders, one with spaces"
