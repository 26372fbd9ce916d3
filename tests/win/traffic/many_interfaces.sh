#!/usr/bin/env bash
# Runs the real interface-table reads inside a network namespace of our own
# with more interfaces than the first buffer holds (lo + 130 veth ends), under
# a wineserver started inside it. Usage: many_interfaces.sh WIN_TRAFFIC_TESTS.EXE
set -euo pipefail
exe=$(readlink -f "$1")
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
if [ "${PG_IN_NETNS:-}" != 1 ]; then
    # Network namespaces need root (or user namespaces): skipped otherwise.
    unshare -n true 2>/dev/null || { echo "no network namespace here: skipped"; exit 77; }
    exec env PG_IN_NETNS=1 unshare -n -- "$0" "$@"
fi
ip link set lo up
# No router solicitations or MLD reports on the interfaces that come up.
sysctl -qw net.ipv6.conf.all.disable_ipv6=1 net.ipv6.conf.default.disable_ipv6=1 >/dev/null
for i in $(seq 1 65); do
    ip link add "va$i" type veth peer name "vb$i"
done
# Both ends up: operational; one end up alone: no carrier; the rest down.
ip link set va1 up
ip link set vb1 up
ip link set va2 up
ip link set vb2 up
ip link set va3 up
dir=$(mktemp -d /tmp/pg-many-if.XXXXXX)
source "$root/scripts/lib/wine.sh"
trap 'pg_wine_stop "$dir"; rm -rf "$dir"' EXIT
pg_wine_start "$dir" >/dev/null 2>&1
PG_EXPECT_MIN_ROWS=131 wine "$exe" --gtest_brief=1 \
    --gtest_filter='WinIpHelper.ReadsEveryRowOfTheSystemTable:WinIpHelper.InterfaceTableIsSortedAndHasTheLoopbackRow:WinIpHelper.SamplingTheRealTableSeesLoopbackTraffic:WinSteadyTick.*'
