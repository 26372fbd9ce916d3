#!/usr/bin/env bash
# Builds the program and starts it under Wine. Without a display it runs in a
# virtual X display with the Wine desktop and its notification area, and saves
# a screenshot. PG_RUN_SECONDS=N ends a headless run after N seconds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)" --target pulsegauge
exe="$root/build/windows/app/pulsegauge.exe"
. scripts/lib/wine.sh

if [ -n "${DISPLAY:-}" ] && [ -z "${CI:-}" ]; then
    # A prefix of the program's own, kept between runs (settings survive).
    export WINEPREFIX="${PG_WINEPREFIX:-$HOME/.local/share/pulsegauge/prefix}"
    if [ ! -d "$WINEPREFIX" ]; then
        pg_wine_template
        mkdir -p "$(dirname "$WINEPREFIX")"
        cp -a "$PG_WINE_TEMPLATE/prefix" "$WINEPREFIX"
    fi
    exec wine "$exe" "$@"
fi

session="$root/build/wine-run-session"
trap 'pg_wine_stop "$session"' EXIT
pg_wine_start "$session" 1024x768
wine "$exe" "$@" &
prog=$!
sleep "${PG_SHOT_DELAY:-6}"
shot="$root/build/screenshot.png"
import -display "$DISPLAY" -window root "$shot" 2>/dev/null && echo "run: screenshot saved to $shot"
if [ -n "${PG_RUN_SECONDS:-}" ]; then
    sleep "$PG_RUN_SECONDS"
    kill "$prog" 2>/dev/null || true
else
    echo "run: running on $DISPLAY; press Ctrl-C to stop"
    wait "$prog" || true
fi
