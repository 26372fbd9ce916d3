#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
# SECONDS per target (default 60, or PG_FUZZ_SECONDS); targets default to all.
# PG_FUZZ_BUILD sets the build folder (default build/fuzz). Exits non-zero
# when a target crashes or breaks an invariant; the crashing input is left
# in the build folder's artifacts/ for replay (run the target on that file).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PG_FUZZ_BUILD:-$root/build/fuzz}
seconds=${1:-${PG_FUZZ_SECONDS:-60}}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_settings_load fuzz_sampling fuzz_usage_csv fuzz_quality_csv)

for tool in clang clang++ cmake ninja; do
    command -v "$tool" >/dev/null || { echo "fuzz: $tool is missing" >&2; exit 2; }
done

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DPG_FUZZ=ON >/dev/null
cmake --build "$build" --target "${targets[@]}"

status=0
for t in "${targets[@]}"; do
    seeds=$root/tests/fuzz/corpus/$t
    work=$build/corpus/$t          # grows here; the committed seeds stay as they are
    artifacts=$build/artifacts/$t/
    mkdir -p "$work" "$artifacts"
    echo "== $t: ${seconds}s"
    if ! "$build/tests/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$artifacts" -print_final_stats=1 "$work" "$seeds"; then
        echo "fuzz: $t failed; inputs in $artifacts" >&2
        status=1
    fi
done
exit $status
