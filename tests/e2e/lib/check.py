#!/usr/bin/env python3
"""Checks of end-to-end scenarios: what the driver read against the kernel.

The kernel log has lines "IF time rx tx" (tests/e2e/lib/traffic.py sample);
driver output is JSON (one object per line for iftable, one for dump).
Every check prints what it compared and exits 1 on a mismatch.
"""
import bisect
import json
import re
import sys

WRAP = 1 << 32


class Kernel:
    """Counter history of each interface, interpolated at any moment."""

    def __init__(self, path):
        self.series = {}
        with open(path) as f:
            for line in f:
                parts = line.split()
                if len(parts) != 4:
                    continue
                name, t, rx, tx = parts[0], float(parts[1]), int(parts[2]), int(parts[3])
                self.series.setdefault(name, []).append((t, rx, tx))

    def at(self, name, t, field):
        """Counter (field 1 = rx, 2 = tx) at time t, interpolated linearly."""
        s = self.series.get(name)
        if not s:
            raise SystemExit(f"FAIL: no kernel samples for {name}")
        times = [p[0] for p in s]
        i = bisect.bisect_left(times, t)
        if i == 0:
            return s[0][field]
        if i >= len(s):
            return s[-1][field]
        (t0, *a), (t1, *b) = s[i - 1], s[i]
        v0, v1 = a[field - 1], b[field - 1]
        return v0 + (v1 - v0) * (t - t0) / (t1 - t0) if t1 > t0 else v1

    def span(self, name):
        s = self.series[name]
        return s[0][0], s[-1][0]


def load_lines(path):
    out = []
    with open(path) as f:
        for line in f:
            line = line.strip()
            if line.startswith("{"):
                out.append(json.loads(line))
    return out


def load_dump(path):
    with open(path) as f:
        text = f.read()
    start = text.find("{")
    if start < 0:
        raise SystemExit(f"FAIL: no JSON in {path}")
    return json.loads(text[start:])


# --- the program's byte texts ------------------------------------------------

UNITS = {"B": 1, "KB": 1024, "MB": 1024 ** 2, "GB": 1024 ** 3, "TB": 1024 ** 4, "PB": 1024 ** 5}
BYTES_RE = re.compile(r"^(\d+(?:[.,]\d+)?) (B|KB|MB|GB|TB|PB)$")


def parse_bytes(text):
    """(value, resolution) of a byte text such as "1.13 KB" or "512 B"."""
    m = BYTES_RE.match(text.strip())
    if not m:
        raise SystemExit(f"FAIL: not a byte count: {text!r}")
    number, unit = m.group(1).replace(",", "."), m.group(2)
    decimals = len(number.split(".")[1]) if "." in number else 0
    scale = UNITS[unit]
    return float(number) * scale, 0.5 * scale / (10 ** decimals)


# --- the main window --------------------------------------------------------

def is_group_box(c):
    cls = c["class"].lower()
    return (cls == "button" and (c.get("style", 0) & 0xF) == 7) or "group" in cls


def panels(dump):
    """{caption: [texts of its STATIC children]} for every group box."""
    by_parent = {}
    for c in dump["children"]:
        by_parent.setdefault(c["parent"], []).append(c)
    return {c["text"]: [k["text"] for k in by_parent.get(c["hwnd"], [])
                        if k["class"].lower() == "static"]
            for c in dump["children"] if is_group_box(c)}


def label_value(texts, prefix):
    for t in texts:
        if t.startswith(prefix):
            return t[len(prefix):]
    return None


def status_part(dump, i):
    parts = dump.get("status", [])
    return parts[i] if i < len(parts) else None


def error_texts(dump):
    return [" / ".join(b["texts"]) for b in dump.get("error_boxes", [])]


class Result:
    def __init__(self):
        self.failures = 0

    def check(self, ok, what):
        self.failures += not ok
        print(f"{'ok ' if ok else 'BAD'} {what}")
        return ok

    def code(self):
        return 1 if self.failures else 0


def rate_window(kernel, name, field, t_dump, period, lag):
    """Range of the kernel's per-second rate averaged over `period` seconds
    for every tick moment between t_dump - lag and t_dump."""
    values = []
    t = t_dump - lag
    while t <= t_dump + 1e-9:
        values.append((kernel.at(name, t, field) - kernel.at(name, t - period, field)) / period)
        t += 0.05
    return min(values), max(values)


def check_panel_rates(res, kernel, dump, name, period, wrap=WRAP, lag=None, flowing=False):
    """Rates and totals of one panel against the kernel. The shown values come
    from a redraw up to `lag` seconds before the read (default: one refresh
    period plus half a tick of timer slack); totals are compared modulo
    `wrap` (None: as they are). `flowing`: traffic runs, so no rate may read 0."""
    if lag is None:
        lag = period + 0.5
    texts = panels(dump).get(name)
    names = sorted(panels(dump))
    shown = names if len(names) <= 8 else names[:8] + [f"... {len(names)} in all"]
    if not res.check(texts is not None, f"panel {name!r} exists (panels: {shown})"):
        return
    wording = "last second" if period == 1 else "per second"
    t = dump["time"]
    for field, what in ((1, "received"), (2, "sent")):
        prefix = f"Data {what} {wording}: "
        text = label_value(texts, prefix)
        if not res.check(text is not None, f"{name}: label {prefix!r} present in {texts}"):
            continue
        value, resolution = parse_bytes(text)
        lo, hi = rate_window(kernel, name, field, t, period, lag)
        tol = resolution + 0.05 * hi + 1100 / period
        res.check(lo - tol <= value <= hi + tol,
                  f"{name}: {prefix}{text} = {value:.0f} B/s, kernel {lo:.0f}..{hi:.0f} B/s")
        if flowing and field == 1:
            res.check(value > 0, f"{name}: {prefix}{text} is not 0 while the bytes flow")
    for field, what in ((1, "received"), (2, "sent")):
        prefix = f"Total data {what}: "
        text = label_value(texts, prefix)
        if text is None:
            continue  # simple view: no totals
        value, resolution = parse_bytes(text)
        lo = kernel.at(name, t - lag, field)
        hi = kernel.at(name, t, field)
        if wrap:
            lo, hi = lo % wrap, hi % wrap
        res.check(lo - resolution - 1100 <= value <= hi + resolution + 1100,
                  f"{name}: {prefix}{text}, kernel {lo:.0f}..{hi:.0f} B")


def cmd_has_status(args):
    dump = load_dump(args[0])
    ok = dump.get("found") and any(c["class"].lower() == "msctls_statusbar32"
                                   for c in dump["children"])
    return 0 if ok else 1


def cmd_has_rates(args):
    """has-rates DUMP IF...: every IF's panel shows a received-rate number."""
    dump = load_dump(args[0])
    p = panels(dump)
    for name in args[1:]:
        texts = p.get(name, [])
        if not any(re.match(r"^Data received (last|per) second: \d", t) for t in texts):
            return 1
    return 0


def cmd_rates(args):
    """rates KERNEL PERIOD DUMP [--64] [--lag S] [--flowing] IF...: rates and
    totals of each IF's panel; --64: totals in full, not modulo 2^32; --lag:
    the redraw came at most S seconds before the dump; --flowing: no received
    rate may read 0."""
    kernel = Kernel(args[0])
    period = int(args[1])
    dump = load_dump(args[2])
    wrap, lag, flowing, names = WRAP, None, False, []
    rest = list(args[3:])
    while rest:
        a = rest.pop(0)
        if a == "--64":
            wrap = None
        elif a == "--lag":
            lag = float(rest.pop(0))
        elif a == "--flowing":
            flowing = True
        else:
            names.append(a)
    res = Result()
    res.check(not error_texts(dump), f"no error box open {error_texts(dump)}")
    for name in names:
        check_panel_rates(res, kernel, dump, name, period, wrap, lag, flowing)
    return res.code()


def cmd_at_most(args):
    """at-most KERNEL DUMP FACTOR IF [--avg-not-below EARLIER]: no received
    rate or average of IF's panel reads above FACTOR times the kernel's
    highest one-second received rate over the log (a stall shown as a spike
    would); with --avg-not-below, the average reads at least 0.9 times what
    it read in the dump EARLIER, the traffic going on at its rate (seconds of
    no traffic that never were would pull it down further)."""
    kernel = Kernel(args[0])
    dump = load_dump(args[1])
    factor = float(args[2])
    name = args[3]
    floor = None
    if len(args) > 5 and args[4] == "--avg-not-below":
        earlier = label_value(panels(load_dump(args[5])).get(name, []), "Avg. input transfer: ")
        if earlier is None:
            raise SystemExit(f"FAIL: no average of {name} in {args[5]}")
        floor = parse_bytes(earlier)
    t0, t1 = kernel.span(name)
    top, t = 0.0, t0 + 1
    while t <= t1:
        top = max(top, kernel.at(name, t, 1) - kernel.at(name, t - 1, 1))
        t += 0.25
    res = Result()
    texts = panels(dump).get(name)
    if not res.check(texts is not None, f"panel {name!r} exists"):
        return res.code()
    shown = 0
    for prefix in ("Data received last second: ", "Data received per second: ",
                   "Avg. input transfer: "):
        text = label_value(texts, prefix)
        if text is None:
            continue
        shown += 1
        value, resolution = parse_bytes(text)
        res.check(value - resolution <= factor * top,
                  f"{name}: {prefix}{text} = {value:.0f} B/s, at most {factor} x {top:.0f} B/s")
        if floor is not None and prefix.startswith("Avg."):
            least = 0.9 * (floor[0] - floor[1])
            res.check(value + resolution >= least,
                      f"{name}: {prefix}{text} = {value:.0f} B/s, at least {least:.0f} B/s")
    res.check(shown > 0, f"{name}: a received rate shown in {texts}")
    return res.code()


def cmd_window(args):
    """window DUMP STATUS1 [IF...] [--no-adapter] [--min-panels N] [--label IF TEXT]:
    status bar part 1, panels for every IF (with a label TEXT), no error box."""
    dump = load_dump(args[0])
    res = Result()
    res.check(not error_texts(dump), f"no error box open {error_texts(dump)}")
    res.check(status_part(dump, 1) == args[1],
              f"status part 1 {status_part(dump, 1)!r} == {args[1]!r}")
    rest = args[2:]
    p = panels(dump)
    while rest:
        a = rest.pop(0)
        if a == "--no-adapter":
            labels = [c for c in dump["children"] if c["class"].lower() == "static"
                      and c["text"] == "(No network adapters found)"]
            res.check(len(labels) == 1 and labels[0]["parent"] == dump["hwnd"]
                      and labels[0]["visible"],
                      "one visible label \"(No network adapters found)\" on the main window")
            res.check(not p, f"no adapter panels ({sorted(p)})")
        elif a == "--label":
            name, text = rest.pop(0), rest.pop(0)
            res.check(text in p.get(name, []), f"panel {name!r} has label {text!r}")
        elif a == "--min-panels":
            n = int(rest.pop(0))
            res.check(len(p) >= n, f"{len(p)} panels, at least {n}")
        else:
            res.check(a in p, f"panel {a!r} present")
    return res.code()


def cmd_label(args):
    """label DUMP IF PREFIX: prints the text after PREFIX of IF's panel label."""
    text = label_value(panels(load_dump(args[0])).get(args[1], []), args[2])
    if text is None:
        return 1
    print(text)
    return 0


def cmd_status(args):
    """status DUMP TEXT: exit 0 when status part 1 equals TEXT (for polling)."""
    return 0 if status_part(load_dump(args[0]), 1) == args[1] else 1


def cmd_iftable_rows(args):
    """iftable-rows PROBE N: the service reports at least N rows."""
    first = load_lines(args[0])[0]["iftable"]
    n = len(first["rows"])
    print(f"interface table: result {first['result']}, {n} rows")
    return 0 if first["result"] == 0 and n >= int(args[1]) else 1


def cmd_smoke(args):
    """smoke KERNEL PROBE IF=INDEX... : probe deltas and counters against the kernel."""
    kernel = Kernel(args[0])
    samples = load_lines(args[1])
    ifs = dict(a.split("=") for a in args[2:])
    if len(samples) < 3:
        raise SystemExit(f"FAIL: only {len(samples)} probe samples")
    first = samples[0]
    if first["iftable"]["result"] != 0:
        raise SystemExit(f"FAIL: GetIfTable returned {first['iftable']['result']}")
    indexes = {r["index"] for r in first["iftable"]["rows"]}
    want = {int(v) for v in ifs.values()}
    # Exactly our interfaces plus loopback: the server runs inside the namespace.
    if not want <= indexes or len(indexes) != len(want) + 1:
        raise SystemExit(f"FAIL: interface table has indexes {sorted(indexes)}, "
                         f"expected {sorted(want)} and loopback")
    failures = 0
    for name, index in ifs.items():
        index = int(index)
        rows = [(s["time"], next(r for r in s["iftable"]["rows"] if r["index"] == index))
                for s in samples]
        for field, key in ((1, "in"), (2, "out")):
            for (t0, r0), (t1, r1) in zip(rows, rows[1:]):
                probe = (r1[key] - r0[key]) % WRAP
                kern = kernel.at(name, t1, field) - kernel.at(name, t0, field)
                # Reads and timestamps differ by some milliseconds: allow one
                # tenth of the second's traffic plus two 1 KB datagrams.
                tol = 0.1 * kern + 2100
                ok = abs(probe - kern) <= tol
                failures += not ok
                print(f"{'ok ' if ok else 'BAD'} {name} {key}: probe {probe} kernel {kern:.0f}"
                      f" per {t1 - t0:.2f} s")
            t, r = rows[-1]
            kern = kernel.at(name, t, field) % WRAP
            ok = abs(r[key] - kern) <= 0.1 * max(1, kernel.at(name, t, field) -
                                                 kernel.at(name, t - 1, field)) + 2100
            failures += not ok
            print(f"{'ok ' if ok else 'BAD'} {name} {key} total: probe {r[key]} kernel {kern:.0f}")
    return 1 if failures else 0


# --- state across a restart --------------------------------------------------

def panel_child(dump, name):
    for c in dump["children"]:
        if is_group_box(c) and c["text"] == name:
            return c
    raise SystemExit(f"FAIL: no panel {name!r} ({sorted(panels(dump))})")


def is_radio(c):
    return c["class"].lower() == "button" and (c.get("style", 0) & 0xF) in (4, 9)


def selectors(dump, name):
    """The received and sent selectors beside panel name, top to bottom."""
    box = panel_child(dump, name)["rect"]
    found = [c for c in dump["children"] if is_radio(c) and box[1] <= c["rect"][1] < box[3]]
    return sorted(found, key=lambda c: c["rect"][1])


def menu_checked(dump, label):
    want = label.replace("&", "")
    for m in dump.get("menu", []):
        if m["path"] and m["path"][-1].split("\t")[0].replace("&", "") == want:
            return m["checked"]
    raise SystemExit(f"FAIL: no menu item {label!r}")


def cmd_find(args):
    """find DUMP hide IF | find DUMP selector IF received|sent | find DUMP panel IF:
    prints the hwnd."""
    dump = load_dump(args[0])
    kind, name = args[1], args[2]
    if kind == "panel":
        hits = [c for c in dump["children"] if is_group_box(c) and c["text"] == name]
    elif kind == "hide":
        box = panel_child(dump, name)
        hits = [c for c in dump["children"]
                if c["parent"] == box["hwnd"] and c["class"] == "PgXPSystemButton"]
    elif kind == "selector":
        s = selectors(dump, name)
        hits = s[{"received": 0, "sent": 1}[args[3]]:][:1] if len(s) == 2 else []
    else:
        raise SystemExit(f"FAIL: unknown kind {kind!r}")
    if len(hits) != 1:
        raise SystemExit(f"FAIL: no {kind} of {name!r}")
    print(hits[0]["hwnd"])
    return 0


def cmd_state(args):
    """state DUMP [--view TEXT] [--count TEXT] [--checked LABEL] [--unchecked LABEL]
    [--panels IF...--] [--rect LEFT TOP WIDTH] [--selected IF received|sent]:
    the window's view, adapter count, menu checks, panel set, place and icon-graph pick."""
    dump = load_dump(args[0])
    res = Result()
    res.check(not error_texts(dump), f"no error box open {error_texts(dump)}")
    rest = args[1:]
    while rest:
        a = rest.pop(0)
        if a == "--view":
            want = rest.pop(0)
            res.check(status_part(dump, 0) == want, f"status part 0 {status_part(dump, 0)!r} == {want!r}")
        elif a == "--count":
            want = rest.pop(0)
            res.check(status_part(dump, 1) == want, f"status part 1 {status_part(dump, 1)!r} == {want!r}")
        elif a in ("--checked", "--unchecked"):
            label = rest.pop(0)
            want = a == "--checked"
            res.check(menu_checked(dump, label) == want, f"menu {label!r} checked == {want}")
        elif a == "--panels":
            names = []
            while rest and rest[0] != "--":
                names.append(rest.pop(0))
            rest.pop(0) if rest else None
            res.check(sorted(panels(dump)) == sorted(names),
                      f"panels {sorted(panels(dump))} == {sorted(names)}")
        elif a == "--rect":
            left, top, width = (int(rest.pop(0)) for _ in range(3))
            r = dump["rect"]
            res.check((r[0], r[1], r[2] - r[0]) == (left, top, width),
                      f"window left, top, width {(r[0], r[1], r[2] - r[0])} == {(left, top, width)}")
        elif a == "--selected":
            name, which = rest.pop(0), rest.pop(0)
            s = selectors(dump, name)
            picked = [k for k, c in enumerate(s) if c["checked"] == 1]
            others = [c for c in dump["children"] if is_radio(c) and c["checked"] == 1
                      and c not in s]
            want = {"received": 0, "sent": 1}[which]
            res.check(len(s) == 2 and picked == [want] and not others,
                      f"only the {which} selector of {name!r} is checked")
        else:
            raise SystemExit(f"FAIL: unknown option {a!r}")
    return res.code()


def main(argv):
    cmds = {"has-status": cmd_has_status, "has-rates": cmd_has_rates, "smoke": cmd_smoke,
            "rates": cmd_rates, "label": cmd_label, "window": cmd_window, "status": cmd_status,
            "iftable-rows": cmd_iftable_rows, "find": cmd_find, "state": cmd_state,
            "at-most": cmd_at_most}
    if len(argv) < 2 or argv[1] not in cmds:
        raise SystemExit(__doc__)
    return cmds[argv[1]](argv[2:])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
