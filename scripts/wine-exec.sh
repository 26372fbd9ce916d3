#!/usr/bin/env bash
# CTest's emulator for Windows binaries: runs one under the Wine session that
# scripts/test.sh started (WINEPREFIX and DISPLAY come from its environment).
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
    echo "wine-exec: no Wine session; run through scripts/test.sh" >&2
    exit 2
fi
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}
exec wine "$@"
