"""The bench's figures: processes read from /proc, their CPU and memory
between two readings, the budget table and docs/performance.md filled in
from its template. scripts/bench.sh sets up the namespace and the Wine
sessions and calls this for everything it counts.

    bench_figures.py pids PREFIX
    bench_figures.py snapshot PREFIX XVFB_PID_FILE OUT
    bench_figures.py figures BEFORE AFTER EXE
    bench_figures.py program-pid SNAPSHOT EXE
    bench_figures.py rows NET_DEV
    bench_figures.py report RESULTS ROWS DURATION PROGRAM_OK TIMINGS
    bench_figures.py doc TEMPLATE REPORT NATIVE|- KEEP|- NAME=VALUE...
"""
import os
import re
import statistics
import sys

# The kernel keeps 15 characters of a process's name.
COMM_LENGTH = 15


def read_text(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read()
    except OSError:
        return None


def session_pids(prefix, proc="/proc"):
    """Every process with WINEPREFIX=prefix in its environment but Xvfb,
    whose own pid file names it (a later session's may carry the prefix),
    and this reader: started from the bench's shell with the prefix of the
    session it used last, it would count its own start (about 40 ms)."""
    found = []
    want = b"WINEPREFIX=" + os.fsencode(prefix)
    for name in sorted(os.listdir(proc)):
        if not name.isdigit() or int(name) == os.getpid():
            continue
        d = os.path.join(proc, name)
        try:
            with open(os.path.join(d, "environ"), "rb") as f:
                env = f.read().split(b"\0")
        except OSError:
            continue
        if (read_text(os.path.join(d, "comm")) or "").strip() == "Xvfb":
            continue
        if want in env:
            found.append(int(name))
    return found


def process_reading(pid, proc="/proc"):
    """(comm, utime + stime in clock ticks, RssAnon in KB) of a process, or
    None once it is gone. comm's spaces become '_', so that a reading is one
    line of four words."""
    d = os.path.join(proc, str(pid))
    comm = read_text(os.path.join(d, "comm"))
    stat = read_text(os.path.join(d, "stat"))
    if comm is None or stat is None:
        return None
    comm = comm.rstrip("\n").replace(" ", "_")
    # comm may hold ") ": the fields after it are counted from the last one.
    fields = stat[stat.rfind(") ") + 2:].split()
    if len(fields) < 13:
        return None
    ticks = int(fields[11]) + int(fields[12])  # utime and stime, fields 14 and 15
    rss = 0
    for line in (read_text(os.path.join(d, "status")) or "").splitlines():
        if line.startswith("RssAnon:"):
            rss = int(line.split()[1])
    return comm, ticks, rss


def snapshot(prefix, xvfb_pid_file, proc="/proc"):
    """Lines "pid comm ticks rss_kb" of every process of a session and its Xvfb."""
    pids = session_pids(prefix, proc)
    xvfb = (read_text(xvfb_pid_file) or "").split()
    lines = []
    for pid in pids + [int(p) for p in xvfb if p.isdigit()]:
        r = process_reading(pid, proc)
        if r:
            lines.append(f"{pid} {r[0]} {r[1]} {r[2]}")
    return lines


def parse_snapshot(lines):
    out = []
    for line in lines:
        f = line.split()
        if len(f) == 4:
            out.append((int(f[0]), f[1], int(f[2]), int(f[3])))
    return out


def figures(before, after, exe, clk):
    """From two snapshots: CPU seconds in total, of the program (its comm
    `exe`), wineserver, explorer, winedevice and the others, Xvfb's apart,
    and the program's RssAnon at both readings. A process that came after
    the first reading counts whole."""
    t0 = {p: t for p, _, t, _ in before}
    r0 = {p: r for p, _, _, r in before}
    total = prog = srv = expl = dev = other = xvfb = 0
    rs = re_ = 0
    for pid, comm, ticks, rss in after:
        d = ticks - t0.get(pid, 0)
        if comm == "Xvfb":
            xvfb += d
            continue
        total += d
        if comm[:COMM_LENGTH] == exe[:COMM_LENGTH]:
            prog += d
            rs, re_ = r0.get(pid, 0), rss
        elif comm.startswith("wineserver"):
            srv += d
        elif comm == "explorer.exe":
            expl += d
        elif comm == "winedevice.exe":
            dev += d
        else:
            other += d
    cpu = " ".join(f"{v / clk:.2f}" for v in (total, prog, srv, expl, dev, other, xvfb))
    return f"{cpu} {rs} {re_}"


def program_pid(snap, exe):
    """The program's process in a snapshot (the last one named `exe`), or None."""
    pids = [p for p, comm, _, _ in snap if comm == exe[:COMM_LENGTH]]
    return pids[-1] if pids else None


def interface_rows(net_dev_text):
    """The interface rows of /proc/net/dev (its two heading lines left out)."""
    return len(net_dev_text.splitlines()) - 2


def store_kb(rows):
    """The traffic store: the history (10800 slots of two 64-bit counters per
    row) and the two interface tables, snapshot and read (room for 128 rows
    of 320 bytes each)."""
    return (10800 * rows * 16 + 2 * 128 * 320) // 1024


# Why a row stands where it does, where that is not plain from its limit.
NOTES = {
    "CPU, icon": "one shell call per redraw that changes the picture or the tip, none otherwise; "
                 "the floor makes one a second",
    "Start, quiet, to the icon": "medians of the starts timed side by side in the start case",
}

PASS, OVER, NOT_MEASURED = 0, 1, 2


class Budgets:
    def __init__(self):
        self.rows = []
        self.worst = PASS

    # counts=False: a row for information, which leaves the exit status alone.
    def add(self, label, measured, limit, unit, explain, counts=True):
        note = NOTES.get(label, "")
        if measured is None:
            self.rows.append((label, "—", f"{limit:.2f} {unit}" if limit is not None else "—", "—",
                              "NOT MEASURED", explain, note))
            self.worst = max(self.worst, NOT_MEASURED if counts else PASS)
            return
        ratio = measured / limit if limit else float("inf")
        state = "PASS" if measured <= limit else "OVER"
        if state == "OVER" and counts:
            self.worst = max(self.worst, OVER)
        self.rows.append((label, f"{measured:.2f} {unit}", f"{limit:.2f} {unit}", f"{ratio:.3f}",
                          state, explain, note))


def parse_timings(lines):
    """"WHAT RUN MS [MS]" lines of the start case, by (what, run)."""
    timed = {}
    for line in lines:
        f = line.split()
        if len(f) >= 3:
            timed.setdefault((f[0], f[1]), []).append([float(x) for x in f[2:]])
    return timed


def report(result_lines, rows, duration, program_ok, timing_lines):
    """The tables of a run and the budgets against the floors: (lines, exit
    status: 0 every budget held, 1 one over, 2 one not measured)."""
    out = []
    results = [line.split() for line in result_lines if line.strip()]
    kb = store_kb(rows)
    timed = parse_timings(timing_lines)
    fig = {}
    out.append("| case | run | CPU total s | program | wineserver | explorer | winedevice | other "
               "| Xvfb (not counted) | RssAnon KB start → end |")
    out.append("|---|---|---|---|---|---|---|---|---|---|")
    for r in results:
        case, name = r[0], r[1]
        v = [float(x) for x in r[2:9]]
        rs, re_ = int(r[9]), int(r[10])
        fig[name] = {"cpu": v[0], "rss": re_, "rss0": rs}
        out.append(f"| {case} | {name} | {v[0]:.2f} | {v[1]:.2f} | {v[2]:.2f} | {v[3]:.2f} | "
                   f"{v[4]:.2f} | {v[5]:.2f} | {v[6]:.2f} | {rs} → {re_} |")
    out.append("")
    out.append(f"CPU over {duration} s; per-process figures count in clock ticks of 10 ms.")
    budgets = Budgets()

    def cpu(n):
        return fig[n]["cpu"] if n in fig else None

    # The repaint floor's excess over the plain floor, in each case that has one
    # (shown, and dark: the shown case in the dark look).
    repaints = {c: cpu("repaint-floor-" + c) - cpu("floor-" + c) for c in ("shown", "dark")
                if "repaint-floor-" + c in fig and "floor-" + c in fig}
    repaint = repaints.get("shown")
    for case, floor, factor, extra in (("hidden", "floor-hidden", 1.15, False),
                                       ("icon", "floor-icon", 1.15, False),
                                       ("shown", "floor-shown", 1.5, True),
                                       ("dark", "floor-dark", 1.5, True)):
        if floor not in fig:
            continue
        r = repaints.get(case, 0.0)
        limit = factor * cpu(floor) + (r if extra else 0.0)
        text = f"{factor} x floor" + (f" + repaint ({r:.2f} s)" if extra else "")
        budgets.add(f"CPU, {case}", cpu("program-" + case), limit, "s", text)
    for case in ("hidden", "icon", "shown", "dark"):
        floor = "floor-" + case
        if floor not in fig:
            continue
        limit = fig[floor]["rss"] + kb + 3 * 1024
        m = fig.get("program-" + case)
        budgets.add(f"RssAnon, {case}", m["rss"] if m else None, limit, "KB",
                    f"floor + store ({kb} KB) + 3 MB")

    def median(what, run, column=0):
        runs = timed.get((what, run))
        return statistics.median(r[column] for r in runs) if runs else None

    if timed:
        floor_icon = median("icon", "floor")
        if floor_icon is not None:
            budgets.add("Start, quiet, to the icon", median("icon", "program"), 1.5 * floor_icon,
                        "ms", "1.5 x floor's start to its icon")
    out.append("")
    if repaint is not None:
        out.append(f"Repaint of four 700 x 100 detailed panels at High speed, on its own: "
                   f"{repaint:.2f} s CPU over {duration} s "
                   f"({1000 * repaint / duration:.2f} ms per second).")
        out.append("")
    if timed:
        out.append("| timed | run | times | median ms | fastest ms | slowest ms |")
        out.append("|---|---|---|---|---|---|")
        for what, run, column, text in (
                ("icon", "floor", 0, "start to the notification icon"),
                ("icon", "program", 0, "start to the notification icon (quiet start)"),
                ("paint", "program", 0, "start to the main window drawn (shown start)"),
                ("rebuild-4", "program", 0, "rebuild, 4 adapters: until handled"),
                ("rebuild-4", "program", 1, "rebuild, 4 adapters: until the window is drawn"),
                ("rebuild-20", "program", 0, "rebuild, 20 adapters: until handled"),
                ("rebuild-20", "program", 1, "rebuild, 20 adapters: until the window is drawn")):
            runs = [r[column] for r in timed.get((what, run), []) if len(r) > column]
            if runs:
                out.append(f"| {text} | {run} | {len(runs)} | {statistics.median(runs):.0f} | "
                           f"{min(runs):.0f} | {max(runs):.0f} |")
        out.append("")
    out.append("| budget | measured | limit | ratio | result | limit is | note |")
    out.append("|---|---|---|---|---|---|---|")
    for b in budgets.rows:
        out.append("| " + " | ".join(b) + " |")
    if not program_ok:
        out.append("")
        out.append("The program's main window did not come up; its figures are missing.")
    return out, budgets.worst


PLACEHOLDER = re.compile(r"\{\{(\w+)\}\}")


def sections(text):
    """The text before the first "## " heading, then each "## " section."""
    return re.split(r"(?m)^(?=## )", text)


def heading(section):
    return section.split("\n", 1)[0] if section.startswith("## ") else None


def render_doc(template, values, kept_doc=None):
    """The template with each {{name}} replaced by values[name]. A section
    with a value of None (figures that were not measured) is left out, as is
    the rest of the document's trailing space. Sections of `kept_doc` (the
    document as it was) under headings the template does not have, written
    there by hand, follow in their order."""
    parts = []
    for section in sections(template):
        names = PLACEHOLDER.findall(section)
        for n in names:
            if n not in values:
                raise KeyError(f"the template's {{{{{n}}}}} has no value")
        if any(values[n] is None for n in names):
            if heading(section) is None:
                raise ValueError("the text before the first heading needs all its values")
            continue
        parts.append(PLACEHOLDER.sub(lambda m: values[m.group(1)], section))
    doc = "".join(parts).rstrip() + "\n"
    if kept_doc:
        own = {heading(s) for s in sections(template)}
        kept = [s.rstrip() for s in sections(kept_doc) if heading(s) and heading(s) not in own]
        if kept:
            doc += "\n" + "\n\n".join(kept) + "\n"
    return doc


def native_figures(text):
    """Google Benchmark's output without its warnings about the machine."""
    return "".join(line for line in text.splitlines(keepends=True)
                   if not line.startswith("***WARNING"))


def main(argv):
    cmd, args = argv[1], argv[2:]
    if cmd == "pids":
        for p in session_pids(args[0]):
            print(p)
    elif cmd == "snapshot":
        with open(args[2], "w") as f:
            f.writelines(line + "\n" for line in snapshot(args[0], args[1]))
    elif cmd == "figures":
        snaps = [parse_snapshot((read_text(a) or "").splitlines()) for a in args[:2]]
        print(figures(snaps[0], snaps[1], args[2], os.sysconf("SC_CLK_TCK")))
    elif cmd == "program-pid":
        p = program_pid(parse_snapshot((read_text(args[0]) or "").splitlines()), args[1])
        if p is not None:
            print(p)
    elif cmd == "rows":
        print(interface_rows(read_text(args[0]) or "\n\n"))
    elif cmd == "report":
        lines, worst = report(open(args[0]).read().splitlines(), int(args[1]), int(args[2]),
                              args[3] == "1", open(args[4]).read().splitlines())
        print("\n".join(lines))
        return worst
    elif cmd == "doc":
        template, report_path, native, keep = args[:4]
        values = dict(a.split("=", 1) for a in args[4:])
        values["wine_report"] = read_text(report_path) or ""
        native_text = read_text(native) if native != "-" else None
        values["native_figures"] = native_figures(native_text) if native_text is not None else None
        kept = read_text(keep) if keep != "-" else None
        sys.stdout.write(render_doc(read_text(template), values, kept))
    else:
        print(f"bench_figures: unknown command {cmd}", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
