#!/usr/bin/env python3
"""Checks of the soak scenario (tests/e2e/soak.sh), on the driver's dumps and
on the program's memory log.

  soak_check.py read DUMP
      The window was found, answers, shows no error box, its status bar
      counts adapters, and each panel shows its received rate.
  soak_check.py memory LOG SETTLE_SECONDS ALLOWANCE_KB
      LOG has lines "seconds rss_anon_kb". The level after settling is the
      median of the readings in the 30 s after SETTLE_SECONDS; the end is the
      median of the last five. Prints both and fails when the end exceeds the
      level by more than ALLOWANCE_KB.
"""
import os
import re
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import check  # noqa: E402

STATUS_RE = re.compile(r"^(\d+) network adapter\(s\) found( \(\d+ hidden\))?$")
RATE_RE = re.compile(r"^Data received (last|per) second: \d")


def cmd_read(args):
    dump = check.load_dump(args[0])
    if not dump.get("found"):
        print("BAD main window not found")
        return 1
    bad = []
    if check.error_texts(dump):
        bad.append(f"error box open: {check.error_texts(dump)}")
    status = check.status_part(dump, 1) or ""
    if not STATUS_RE.match(status):
        bad.append(f"status part 1 {status!r}")
    for name, texts in check.panels(dump).items():
        if not any(RATE_RE.match(t) for t in texts):
            bad.append(f"panel {name!r} shows no rate: {texts}")
    for b in bad:
        print("BAD", b)
    if not bad:
        print(f"ok {status}, {len(check.panels(dump))} panels")
    return 1 if bad else 0


def cmd_memory(args):
    samples = []
    with open(args[0]) as f:
        for line in f:
            parts = line.split()
            if len(parts) == 2:
                samples.append((float(parts[0]), int(parts[1])))
    settle, allowance = float(args[1]), int(args[2])
    level = [kb for t, kb in samples if settle <= t < settle + 30]
    if len(level) < 3 or len(samples) < len(level) + 5:
        print(f"BAD too few memory readings ({len(samples)}) for a level after {settle:.0f} s")
        return 1
    start, end = statistics.median(level), statistics.median(kb for _, kb in samples[-5:])
    first, peak = samples[0][1], max(kb for _, kb in samples)
    ok = end - start <= allowance
    print(f"{'ok ' if ok else 'BAD'} RssAnon: {first} KB at start, {start:.0f} KB after settling, "
          f"{end:.0f} KB at the end ({end - start:+.0f} KB, allowed {allowance} KB), peak {peak} KB,"
          f" {len(samples)} readings over {samples[-1][0]:.0f} s")
    return 0 if ok else 1


def main(argv):
    cmds = {"read": cmd_read, "memory": cmd_memory}
    if len(argv) < 2 or argv[1] not in cmds:
        raise SystemExit(__doc__)
    return cmds[argv[1]](argv[2:])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
