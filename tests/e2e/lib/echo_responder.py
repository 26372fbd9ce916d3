#!/usr/bin/env python3
"""An ICMP echo responder for the peer namespace, whose own echo replies are
off (net.ipv4.icmp_echo_ignore_all=1): it answers each request after a known
delay and leaves a known share unanswered, so that the program's latency and
loss can be checked against what it did.

    echo_responder.py SECONDS [--delay MS] [--lose-every N] [--log FILE]

Every Nth request (counted from 1) gets no answer. SIGUSR1 makes it silent
(no request answered) until the next SIGUSR1. Each request is logged as
"monotonic_s seq answered|lost". It ends after SECONDS.
"""
import argparse
import heapq
import select
import signal
import socket
import struct
import sys
import time


def checksum(data):
    if len(data) % 2:
        data += b"\0"
    s = sum(struct.unpack("!%dH" % (len(data) // 2), data))
    s = (s >> 16) + (s & 0xFFFF)
    s += s >> 16
    return ~s & 0xFFFF


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("seconds", type=float)
    ap.add_argument("--delay", type=float, default=0.0, help="ms before each answer")
    ap.add_argument("--lose-every", type=int, default=0)
    ap.add_argument("--log", default="-")
    args = ap.parse_args()

    silent = [False]

    def toggle(_sig, _frame):
        silent[0] = not silent[0]

    signal.signal(signal.SIGUSR1, toggle)
    log = sys.stdout if args.log == "-" else open(args.log, "w", buffering=1)
    sock = socket.socket(socket.AF_INET, socket.SOCK_RAW, socket.IPPROTO_ICMP)
    end = time.monotonic() + args.seconds
    pending = []  # (due, n, reply, address)
    count = 0
    while True:
        now = time.monotonic()
        if now >= end:
            break
        while pending and pending[0][0] <= now:
            _, _, reply, addr = heapq.heappop(pending)
            sock.sendto(reply, (addr, 0))
        timeout = min(end, pending[0][0] if pending else end) - now
        try:
            ready, _, _ = select.select([sock], [], [], max(timeout, 0))
        except InterruptedError:
            continue
        if not ready:
            continue
        packet, (addr, _) = sock.recvfrom(65535)
        ihl = (packet[0] & 0x0F) * 4
        icmp = packet[ihl:]
        if len(icmp) < 8 or icmp[0] != 8:  # echo requests only
            continue
        count += 1
        seq = struct.unpack("!H", icmp[6:8])[0]
        lose = silent[0] or (args.lose_every and count % args.lose_every == 0)
        print("%.3f %d %s" % (time.monotonic(), seq, "lost" if lose else "answered"), file=log)
        if lose:
            continue
        body = b"\0\0\0\0" + icmp[4:]
        reply = bytearray(body)
        reply[0] = 0
        struct.pack_into("!H", reply, 2, checksum(bytes(reply)))
        heapq.heappush(pending, (time.monotonic() + args.delay / 1000.0, count, bytes(reply), addr))


if __name__ == "__main__":
    main()
