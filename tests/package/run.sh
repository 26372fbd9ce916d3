#!/usr/bin/env bash
# Runs the release tests on the files of one dist folder, side by side, each
# in a Wine session of its own.
#   tests/package/run.sh --dist DIR --driver EXE --work DIR [NAME...]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dist="" driver="" work=""
while [ $# -gt 0 ]; do
    case $1 in
    --dist) dist=$2; shift 2 ;;
    --driver) driver=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    *) break ;;
    esac
done
[ -n "$dist" ] && [ -n "$driver" ] && [ -n "$work" ] ||
    { echo "usage: $0 --dist DIR --driver EXE --work DIR [NAME...]" >&2; exit 2; }
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
    for f in "$here"/*.sh; do
        case $(basename "$f") in lib.sh | run.sh) ;; *) names+=("$(basename "$f" .sh)") ;; esac
    done
fi

# The template prefix once, before the sessions copy it.
(. "$here/../../scripts/lib/wine.sh" && pg_wine_template)
mkdir -p "$work"
pids=()
for n in "${names[@]}"; do
    timeout 300 bash "$here/$n.sh" --dist "$dist" --driver "$driver" --work "$work/$n" \
        >"$work/$n.log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!names[@]}"; do
    if wait "${pids[$i]}"; then
        echo "package test ${names[$i]}: $(tail -n 1 "$work/${names[$i]}.log")"
    else
        failed=$((failed + 1))
        echo "package test ${names[$i]} FAILED:"
        tail -n 20 "$work/${names[$i]}.log" | sed 's/^/    /'
    fi
done
[ $failed -eq 0 ] || { echo "package tests: $failed of ${#names[@]} failed (logs in $work)"; exit 1; }
echo "package tests: all ${#names[@]} passed"
