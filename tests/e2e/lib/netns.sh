# Network namespaces for end-to-end tests: a measured namespace A (where the
# Wine session runs) and a peer namespace B, joined by veth pairs. Each
# namespace is held by a sleeping process of our own; everything is torn down
# by killing exactly those process ids (the veth pairs vanish with them).
#
#   source tests/e2e/lib/netns.sh
#   ns_init                      # holders for A and B, loopback up, IPv6 off
#   ns_add_pair K                # veth pgaK (in A, 198.18.x.y) <-> pgbK (in B)
#   ns_a CMD...  /  ns_b CMD...  # run a command inside A / B
#   ns_counters IF               # "rx tx" kernel byte counters of IF in A
#   ns_cleanup                   # also run from the EXIT trap that ns_init sets
#
# Addresses come from 198.18.0.0/15 (the benchmarking range) and exist only
# inside these namespaces; nothing is ever sent outside them.

NS_A_PID=""
NS_B_PID=""
NS_EXTRA_PIDS=()

# ns_require: exit 77 (skipped) where namespaces cannot be made.
ns_require() {
    if [ "$(id -u)" -ne 0 ]; then
        echo "skipped: network namespaces need root"
        exit 77
    fi
    local t
    if ! t=$(unshare -n true 2>&1); then
        echo "skipped: unshare -n not permitted here: $t"
        exit 77
    fi
}

_ns_holder() {
    # A holder that cannot outlive the test by much even if our trap is lost
    # (NS_HOLD_SECONDS for runs longer than an hour).
    unshare -n sleep "${NS_HOLD_SECONDS:-3600}" </dev/null >/dev/null 2>&1 &
    local pid=$!
    # Wait until the child has entered its own namespace: up to 30 s, since
    # the kernel tears a namespace with many interfaces down in the
    # background, and a new one waits for that (over 2 s after the test
    # with 131 interfaces).
    local i
    for i in $(seq 1 1500); do
        if [ "$(readlink /proc/$pid/ns/net 2>/dev/null)" != "$(readlink /proc/$$/ns/net)" ] &&
            [ "$(cat /proc/$pid/comm 2>/dev/null)" = "sleep" ]; then
            echo "$pid"
            return 0
        fi
        sleep 0.02
    done
    kill "$pid" 2>/dev/null
    return 1
}

ns_init() {
    NS_A_PID=$(_ns_holder) || { echo "netns: cannot create namespace A" >&2; return 1; }
    NS_B_PID=$(_ns_holder) || { echo "netns: cannot create namespace B" >&2; return 1; }
    trap 'ns_cleanup' EXIT
    local p
    for p in "$NS_A_PID" "$NS_B_PID"; do
        nsenter -t "$p" -n ip link set lo up
        # No router solicitations or MLD reports: only our datagrams move counters.
        nsenter -t "$p" -n sysctl -qw net.ipv6.conf.all.disable_ipv6=1 \
            net.ipv6.conf.default.disable_ipv6=1 >/dev/null
    done
}

ns_a() { nsenter -t "$NS_A_PID" -n -- "$@"; }
ns_b() { nsenter -t "$NS_B_PID" -n -- "$@"; }

# ns_track PID: a process of ours to end at clean-up (by id).
ns_track() { NS_EXTRA_PIDS+=("$1"); }

# ns_addr K SIDE: the address of pair K on side a or b (/30 per pair).
ns_addr() {
    local k=$1 side=$2 n
    if [ "$side" = "a" ]; then n=$((k * 4 + 1)); else n=$((k * 4 + 2)); fi
    echo "198.18.$((n / 256)).$((n % 256))"
}

# ns_add_pair K: pgaK in A and pgbK in B, addressed, up, with static
# neighbour entries so that no ARP traffic moves the counters later.
ns_add_pair() {
    local k=$1 a=pga$1 b=pgb$1 aa ba
    aa=$(ns_addr "$k" a)
    ba=$(ns_addr "$k" b)
    ns_a ip link add "$a" type veth peer name "$b" netns "$NS_B_PID" || return 1
    ns_a ip addr add "$aa/30" dev "$a"
    ns_b ip addr add "$ba/30" dev "$b"
    ns_a ip link set "$a" up
    ns_b ip link set "$b" up
    local ma mb
    ma=$(_ns_field a "$a" address)
    mb=$(_ns_field b "$b" address)
    ns_a ip neigh replace "$ba" lladdr "$mb" dev "$a" nud permanent
    ns_b ip neigh replace "$aa" lladdr "$ma" dev "$b" nud permanent
}

# ns_add_bridges N: N bridges in A (cheap extra interfaces), up, unaddressed.
ns_add_bridges() {
    local n=$1 i
    {
        for i in $(seq 1 "$n"); do
            echo "link add pgbr$i type bridge"
            echo "link set pgbr$i up"
        done
    } | ns_a ip -batch -
}

# _ns_field a|b IF FIELD: one field of `ip -j link show` (sysfs would show
# the host's interfaces: it reflects the namespace of whoever mounted it).
_ns_field() {
    "ns_$1" ip -j link show dev "$2" |
        python3 -c 'import json,sys;print(json.load(sys.stdin)[0][sys.argv[1]])' "$3"
}

# ns_ifindex IF: the interface index of IF in A.
ns_ifindex() { _ns_field a "$1" ifindex; }

# ns_counters IF: "rx_bytes tx_bytes" of IF in A, from /proc/PID/net/dev,
# which always reflects the holder's namespace (sysfs reflects the mounter's).
ns_counters() {
    awk -F'[: ]+' -v ifn="$1" '{ sub(/^ +/, "") } $1 == ifn { print $2, $10 }' \
        "/proc/$NS_A_PID/net/dev"
}

# ns_rx IF: the bytes IF in A has received, as the kernel counts them.
ns_rx() { ns_counters "$1" | cut -d" " -f1; }

ns_cleanup() {
    local p
    for p in "${NS_EXTRA_PIDS[@]}" "$NS_A_PID" "$NS_B_PID"; do
        [ -n "$p" ] && kill "$p" 2>/dev/null
    done
    for p in "${NS_EXTRA_PIDS[@]}" "$NS_A_PID" "$NS_B_PID"; do
        [ -n "$p" ] && wait "$p" 2>/dev/null
    done
    NS_EXTRA_PIDS=()
    NS_A_PID=""
    NS_B_PID=""
}
