#!/usr/bin/env python3
"""Known traffic for end-to-end tests, bounded in count and time.

  traffic.py sink PORT SECONDS
      Binds UDP PORT on every address of the current namespace and discards
      what arrives (so the receiver answers no ICMP that would move its own
      transmit counter). Ends after SECONDS.
  traffic.py send ADDR PORT PAYLOAD PER_SECOND SECONDS
      Sends PER_SECOND datagrams of PAYLOAD bytes per second to ADDR:PORT,
      evenly spaced, for SECONDS seconds (at most 600), then ends. Only
      198.18.0.0/15 (addresses of our own namespaces) and loopback are
      accepted as targets.
  traffic.py vary PORT SECONDS STEP SEED ADDR...
      To every ADDR:PORT, datagrams whose size (100 to 1400 bytes) and pace
      (1 to 60 a second) change every STEP seconds, drawn from SEED, for
      SECONDS seconds (at most 600). A target that cannot be reached for a
      while (its interface gone or down) is skipped until it can.
  traffic.py tcp-sink PORT SECONDS
      Accepts TCP connections on PORT, one after the other, and discards
      what arrives. Ends after SECONDS.
  traffic.py tcp-send ADDR PORT BYTES RATE SECONDS
      Sends BYTES bytes (at most 64 GiB) over one TCP connection to
      ADDR:PORT, at most RATE bytes per second (0: as fast as it goes), and
      stops after SECONDS seconds (at most 600) if not done by then. The
      same targets as send only.
  traffic.py sample PROC_NET_DEV SECONDS HZ IF...
      Prints "time rx tx" lines per interface ("IF time rx tx"), HZ times per
      second, from a /proc/PID/net/dev file: the kernel's own counters.
"""
import ipaddress
import socket
import sys
import time

ALLOWED = [ipaddress.ip_network("198.18.0.0/15"), ipaddress.ip_network("127.0.0.0/8")]
MAX_SECONDS = 600
MAX_TCP_BYTES = 64 << 30
CHUNK = 4 << 20


def remaining(seconds):
    """The seconds left, again and again, until `seconds` (at most
    MAX_SECONDS) have passed."""
    end = time.monotonic() + min(seconds, MAX_SECONDS)
    while True:
        left = end - time.monotonic()
        if left <= 0:
            return
        yield left


def sink(port, seconds):
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 1 << 22)
    s.bind(("0.0.0.0", port))
    for left in remaining(seconds):
        s.settimeout(left)
        try:
            s.recv(65536)
        except socket.timeout:
            return


def check_target(addr):
    if not any(ipaddress.ip_address(addr) in n for n in ALLOWED):
        raise SystemExit(f"traffic: refusing target {addr}: not a test namespace address")


def tcp_sink(port, seconds):
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    s.bind(("0.0.0.0", port))
    s.listen(1)
    buf = bytearray(CHUNK)
    clock = remaining(seconds)
    for left in clock:
        s.settimeout(left)
        try:
            conn, _ = s.accept()
        except socket.timeout:
            return
        with conn:
            for left in clock:
                conn.settimeout(left)
                try:
                    if conn.recv_into(buf) == 0:
                        break
                except socket.timeout:
                    return


def tcp_send(addr, port, total, rate, seconds):
    check_target(addr)
    total = min(total, MAX_TCP_BYTES)
    end = time.monotonic() + min(seconds, MAX_SECONDS)
    data = memoryview(b"\x5a" * CHUNK)
    with socket.create_connection((addr, port), timeout=10) as s:
        start = time.monotonic()
        sent = 0
        while sent < total:
            now = time.monotonic()
            if now >= end:
                break
            if rate > 0:
                # Paced against the start, so the rate does not drift.
                delay = start + sent / rate - now
                if delay > 0:
                    time.sleep(min(delay, end - now))
                    continue
            s.settimeout(max(end - now, 0.01))
            try:
                sent += s.send(data[: min(CHUNK, total - sent)])
            except socket.timeout:
                break
    print(f"sent {sent} bytes in {time.monotonic() - start:.2f} s", flush=True)


def send(addr, port, payload, per_second, seconds):
    check_target(addr)
    seconds = min(seconds, MAX_SECONDS)
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    data = b"\x5a" * payload
    count = int(per_second * seconds)
    gap = 1.0 / per_second
    start = time.monotonic()
    for i in range(count):
        # Paced against the start, not the previous send, so the rate does not drift.
        delay = start + i * gap - time.monotonic()
        if delay > 0:
            time.sleep(delay)
        s.sendto(data, (addr, port))


def vary(port, seconds, step, seed, addrs):
    import random
    for a in addrs:
        check_target(a)
    rng = random.Random(seed)
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    tick = 0.01
    due = {}
    for left in remaining(seconds):
        now = time.monotonic()
        if not due or now >= next_change:
            next_change = now + step
            plan = {a: (b"\x5a" * rng.randint(100, 1400), 1.0 / rng.randint(1, 60)) for a in addrs}
            due = {a: now for a in addrs}
        for a, (data, gap) in plan.items():
            if now >= due[a]:
                due[a] += gap
                try:
                    s.sendto(data, (a, port))
                except OSError:
                    pass
        time.sleep(min(tick, left))


def read_dev(path, names):
    out = {}
    with open(path) as f:
        for line in f.readlines()[2:]:
            name, rest = line.split(":", 1)
            name = name.strip()
            if name in names:
                fields = rest.split()
                out[name] = (int(fields[0]), int(fields[8]))
    return out


def sample(path, seconds, hz, names):
    end = time.time() + min(seconds, MAX_SECONDS)
    gap = 1.0 / hz
    while time.time() < end:
        now = time.time()
        for name, (rx, tx) in read_dev(path, names).items():
            print(f"{name} {now:.3f} {rx} {tx}", flush=True)
        time.sleep(gap)


def main(argv):
    if len(argv) < 2:
        raise SystemExit(__doc__)
    cmd = argv[1]
    if cmd == "sink":
        sink(int(argv[2]), float(argv[3]))
    elif cmd == "send":
        send(argv[2], int(argv[3]), int(argv[4]), float(argv[5]), float(argv[6]))
    elif cmd == "vary":
        vary(int(argv[2]), float(argv[3]), float(argv[4]), int(argv[5]), argv[6:])
    elif cmd == "tcp-sink":
        tcp_sink(int(argv[2]), float(argv[3]))
    elif cmd == "tcp-send":
        tcp_send(argv[2], int(argv[3]), int(argv[4]), float(argv[5]), float(argv[6]))
    elif cmd == "sample":
        sample(argv[2], float(argv[3]), float(argv[4]), set(argv[5:]))
    else:
        raise SystemExit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
