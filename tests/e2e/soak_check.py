#!/usr/bin/env python3
"""Checks of the soak scenario (tests/e2e/soak.sh), on the driver's reads and
on the samples of the program it takes.

  soak_check.py read DUMP
      The window was found, answers, shows no error box, its status bar
      counts adapters, and each panel shows its received rate.
  soak_check.py menu DUMP [BEFORE]
      The menu bar was read and has items; with BEFORE, the same items
      (texts, ids, kinds) as there.
  soak_check.py memory SAMPLES ALLOWANCE_KB [COUNT_ALLOWANCE]
      SAMPLES has lines "seconds rss_anon_kb tag resources-json"; the tags
      "settled" and "end" mark the readings of the two checkpoints, taken in
      the same state. Fails when RssAnon at the end (median of its readings)
      exceeds the settled one by more than ALLOWANCE_KB, or when a count
      (kernel handles, GDI objects, windows: the median of a checkpoint's
      readings) exceeds the settled one by more than COUNT_ALLOWANCE
      (default 0), or cannot be read.
  soak_check.py handles BEFORE AFTER
      The kernel handles (`pg_e2e_driver handles`) held at AFTER and not at
      BEFORE, and those gone, each as its type and name with how many.
  soak_check.py steps SAMPLES EVENTS
      Every rise of RssAnon from one reading to the next, with the events
      (lines "seconds what ...") since the reading before, and the rises
      added up by the kinds of event before them.
"""
import json
import os
import statistics
import sys
import re

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import check  # noqa: E402

STATUS_RE = re.compile(r"^(\d+) network adapter\(s\) found( \(\d+ hidden\))?$")
RATE_RE = re.compile(r"^Data received (last|per) second: \d")
COUNTS = ("handles", "gdi", "windows")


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


def menu_items(dump):
    return [(tuple(m["path"]), m["id"], m["separator"], m["popup"]) for m in dump.get("menu", [])]


def cmd_menu(args):
    dump = check.load_dump(args[0])
    items = menu_items(dump)
    if not dump.get("found") or not dump.get("menu_readable") or not items:
        print(f"BAD menu not read (found {dump.get('found')}, {len(items)} items)")
        return 1
    if len(args) > 1:
        before = menu_items(check.load_dump(args[1]))
        if items != before:
            gone = [i for i in before if i not in items]
            new = [i for i in items if i not in before]
            print(f"BAD menu changed: gone {gone}, new {new}")
            return 1
    print(f"ok menu of {len(items)} items")
    return 0


def load_samples(path):
    """[(seconds, rss_kb, tag, resources or None)]; a reading whose resources
    could not be read has None there."""
    out = []
    with open(path) as f:
        for line in f:
            parts = line.split(None, 3)
            if len(parts) < 3 or not parts[1].isdigit():
                continue
            res = None
            if len(parts) == 4:
                try:
                    res = json.loads(parts[3]).get("resources")
                except ValueError:
                    res = None
            out.append((float(parts[0]), int(parts[1]), parts[2], res))
    return out


def counts_of(res):
    """The counts of one reading, None where unreadable (the driver writes -1)."""
    if not res or not res.get("opened"):
        return {k: None for k in COUNTS}
    return {k: (res.get(k) if isinstance(res.get(k), int) and res.get(k) >= 0 else None)
            for k in COUNTS}


def middle(values):
    """The median (the lower of the middle two) of the readable values."""
    values = [v for v in values if v is not None]
    return statistics.median_low(values) if values else None


def gdi_types(readings):
    """Per GDI object type, the median count over readings."""
    types = {}
    for r in readings:
        for k, v in ((r or {}).get("gdi_types") or {}).items():
            types.setdefault(k, []).append(v)
    return {k: statistics.median_low(v) for k, v in types.items()}


def memory(samples, allowance_kb, count_allowance=0):
    """(ok, lines): the checkpoints' RssAnon and counts compared."""
    marks = {tag: [s for s in samples if s[2] == tag] for tag in ("settled", "end")}
    if len(marks["settled"]) < 2 or len(marks["end"]) < 2:
        return False, [f"BAD too few checkpoint readings: {len(marks['settled'])} settled, "
                       f"{len(marks['end'])} at the end"]
    lines, ok = [], True
    rss = {t: statistics.median(s[1] for s in m) for t, m in marks.items()}
    grew = rss["end"] - rss["settled"]
    t0, t1 = marks["settled"][0][0], marks["end"][-1][0]
    after = [s[1] for s in samples if s[0] >= t0]
    per_day = grew / (t1 - t0) * 86400 if t1 > t0 else 0
    good = grew <= allowance_kb
    ok = ok and good
    lines.append(f"{'ok ' if good else 'BAD'} RssAnon: {samples[0][1]} KB at the first reading, "
                 f"{rss['settled']:.0f} KB settled at {t0:.0f} s, {rss['end']:.0f} KB at the end "
                 f"at {t1:.0f} s ({grew:+.0f} KB, allowed {allowance_kb} KB; {per_day:+.0f} KB "
                 f"a day at that pace), between {min(after)} and {max(after)} KB after settling, "
                 f"{len(samples)} readings")
    for k in COUNTS:
        v = {t: middle(counts_of(s[3])[k] for s in m) for t, m in marks.items()}
        seen = [counts_of(s[3])[k] for s in samples if s[0] >= t0]
        seen = [x for x in seen if x is not None]
        if v["settled"] is None or v["end"] is None:
            ok = False
            lines.append(f"BAD {k}: not readable at a checkpoint")
            continue
        good = v["end"] - v["settled"] <= count_allowance
        ok = ok and good
        lines.append(f"{'ok ' if good else 'BAD'} {k}: {v['settled']} settled, {v['end']} at the end"
                     f" (allowed {count_allowance} more), between {min(seen)} and {max(seen)}"
                     f" after settling")
        if k == "gdi" and not good:
            before = gdi_types(s[3] for s in marks["settled"])
            now = gdi_types(s[3] for s in marks["end"])
            lines.append("    by type: " + ", ".join(
                f"{t} {before.get(t)} -> {n}" for t, n in now.items() if n != before.get(t)))
    return ok, lines


def cmd_memory(args):
    samples = load_samples(args[0])
    ok, lines = memory(samples, int(args[1]), int(args[2]) if len(args) > 2 else 0)
    print("\n".join(lines))
    return 0 if ok else 1


def load_events(path):
    out = []
    if not os.path.exists(path):
        return out
    with open(path) as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 2:
                out.append((float(parts[0]), " ".join(parts[1:])))
    return out


def steps(samples, events):
    """[(seconds, rise_kb, rss_kb, [events since the reading before])] and the
    rises added up per kind of event before them ("none" when nothing
    happened)."""
    rises, by_kind = [], {}
    for prev, cur in zip(samples, samples[1:]):
        rise = cur[1] - prev[1]
        if rise <= 0:
            continue
        seen = [what for t, what in events if prev[0] < t <= cur[0]]
        rises.append((cur[0], rise, cur[1], seen))
        for kind in sorted({w.split()[0] for w in seen}) or ["none"]:
            by_kind[kind] = by_kind.get(kind, 0) + rise
    return rises, by_kind


def cmd_steps(args):
    rises, by_kind = steps(load_samples(args[0]), load_events(args[1]))
    for t, rise, rss, seen in rises:
        print(f"{t:7.0f} s {rise:+5d} KB -> {rss} KB after: {', '.join(seen) or 'nothing'}")
    print("rises by what came before them: " +
          ", ".join(f"{k} {v:+d} KB" for k, v in sorted(by_kind.items())))
    return 0


def handle_changes(before, after):
    """([(count, "type name")] new, [(count, "type name")] gone): handles
    told apart by type and name, as their values may be taken again."""
    def kinds(listing):
        out = {}
        for h in listing.get("handles", []):
            key = f"{h.get('type') or '?'} {h.get('name', '')}".rstrip()
            out[key] = out.get(key, 0) + 1
        return out
    b, a = kinds(before), kinds(after)
    new = [(a[k] - b.get(k, 0), k) for k in sorted(a) if a[k] > b.get(k, 0)]
    gone = [(b[k] - a.get(k, 0), k) for k in sorted(b) if b[k] > a.get(k, 0)]
    return new, gone


def cmd_handles(args):
    listings = []
    for path in args[:2]:
        with open(path) as f:
            listings.append(json.load(f))
    new, gone = handle_changes(*listings)
    print(f"kernel handles {len(listings[0].get('handles', []))} -> "
          f"{len(listings[1].get('handles', []))}")
    for n, k in new:
        print(f"  new  {n} x {k}")
    for n, k in gone:
        print(f"  gone {n} x {k}")
    return 0


def main(argv):
    cmds = {"read": cmd_read, "menu": cmd_menu, "memory": cmd_memory, "steps": cmd_steps,
            "handles": cmd_handles}
    if len(argv) < 2 or argv[1] not in cmds:
        raise SystemExit(__doc__)
    return cmds[argv[1]](argv[2:])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
