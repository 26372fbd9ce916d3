"""The bench's figures on made-up /proc trees, snapshots and runs."""
import os
import tempfile
import unittest

import bench_figures as bf

PREFIX = "/tmp/bench/program-shown/wine/prefix"


def stat_line(pid, comm, utime, stime):
    # Fields after comm: state, then 10 more up to utime (field 14) and stime.
    return f"{pid} ({comm}) S " + " ".join(["0"] * 10) + f" {utime} {stime} 0 0 20 0\n"


class FakeProc:
    def __init__(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name

    def add(self, pid, comm, utime=0, stime=0, prefix=PREFIX, rss=None, environ=None):
        d = os.path.join(self.root, str(pid))
        os.makedirs(d)
        with open(os.path.join(d, "comm"), "w") as f:
            f.write(comm + "\n")
        with open(os.path.join(d, "stat"), "w") as f:
            f.write(stat_line(pid, comm, utime, stime))
        with open(os.path.join(d, "status"), "w") as f:
            f.write("Name:\tx\nVmRSS:\t9999 kB\n" + (f"RssAnon:\t{rss} kB\n" if rss is not None else ""))
        env = environ if environ is not None else [b"HOME=/root", b"WINEPREFIX=" + prefix.encode()]
        with open(os.path.join(d, "environ"), "wb") as f:
            f.write(b"\0".join(env) + b"\0")


class ProcReadings(unittest.TestCase):
    def setUp(self):
        self.proc = FakeProc()
        self.addCleanup(self.proc.dir.cleanup)

    def test_a_session_is_the_processes_with_its_prefix_but_xvfb(self):
        p = self.proc
        p.add(120, "pulsegauge.exe")
        p.add(35, "wineserver")
        p.add(36, "Xvfb")  # started with the session's environment, counted from its pid file
        p.add(40, "explorer.exe", prefix=PREFIX + "2")  # another session's longer prefix
        p.add(41, "bash", environ=[b"X=WINEPREFIX=" + PREFIX.encode()])
        p.add(os.getpid(), "python3")  # the reader itself, run with the prefix exported
        os.makedirs(os.path.join(p.root, "self"))
        os.makedirs(os.path.join(p.root, "77"))  # gone: nothing readable
        self.assertEqual(bf.session_pids(PREFIX, p.root), [120, 35])

    def test_cpu_ticks_after_the_last_parenthesis_and_rss_anon(self):
        cases = [
            # comm, utime, stime, RssAnon, reading
            ("pulsegauge.exe", 120, 30, 6876, ("pulsegauge.exe", 150, 6876)),
            ("odd) name (x", 7, 5, 12, ("odd)_name_(x", 12, 12)),
            ("winedevice.exe", 3, 4, None, ("winedevice.exe", 7, 0)),
        ]
        for pid, (comm, ut, st, rss, want) in enumerate(cases, start=200):
            self.proc.add(pid, comm, ut, st, rss=rss)
            self.assertEqual(bf.process_reading(pid, self.proc.root), want, comm)
        self.assertIsNone(bf.process_reading(999, self.proc.root))

    def test_a_snapshot_holds_the_session_and_its_xvfb(self):
        p = self.proc
        p.add(10, "wineserver", 5, 1, rss=100)
        p.add(11, "Xvfb", 40, 2, rss=900)
        pid_file = os.path.join(p.root, "xvfb.pid")
        with open(pid_file, "w") as f:
            f.write("11\n")
        self.assertEqual(bf.snapshot(PREFIX, pid_file, p.root),
                         ["10 wineserver 6 100", "11 Xvfb 42 900"])
        self.assertEqual(bf.snapshot(PREFIX, pid_file + ".none", p.root), ["10 wineserver 6 100"])


class Figures(unittest.TestCase):
    def test_cpu_between_two_readings_by_process(self):
        before = bf.parse_snapshot(["1 pg_repaint_floo 100 7000", "2 wineserver 50 0",
                                    "3 Xvfb 10 0", "4 explorer.exe 5 0"])
        after = bf.parse_snapshot(["1 pg_repaint_floo 160 7100", "2 wineserver 90 0",
                                   "3 Xvfb 30 0", "4 explorer.exe 9 0",
                                   "5 winedevice.exe 20 0",  # came later: counts whole
                                   "6 services.exe 1 0", "7 wineserver64 2 0"])
        # total program wineserver explorer winedevice other Xvfb (s at 100 ticks) rss
        self.assertEqual(bf.figures(before, after, "pg_repaint_floor.exe", 100),
                         "1.27 0.60 0.42 0.04 0.20 0.01 0.20 7000 7100")
        self.assertEqual(bf.figures(before, after, "pulsegauge.exe", 100),
                         "1.27 0.00 0.42 0.04 0.20 0.61 0.20 0 0")
        self.assertEqual(bf.program_pid(after, "pg_repaint_floor.exe"), 1)
        self.assertIsNone(bf.program_pid(after, "pulsegauge.exe"))

    def test_interface_rows_and_the_store(self):
        net_dev = "Inter-| Receive\n face |bytes\n    lo: 0\n    va0: 0\n    va1: 0\n"
        self.assertEqual(bf.interface_rows(net_dev), 3)
        # 10800 slots of 16 bytes per row and two tables of 128 x 320 bytes.
        self.assertEqual(bf.store_kb(5), (10800 * 5 * 16 + 2 * 128 * 320) // 1024)
        self.assertEqual(bf.store_kb(5), 923)


def result(case, name, cpu, rss):
    return f"{case} {name} {cpu} 0 0 0 0 0 0 {rss} {rss}"


FLOORS = [result("hidden", "floor-hidden", 1.0, 4000), result("shown", "floor-shown", 1.0, 4000),
          result("shown", "repaint-floor-shown", 1.5, 7000), result("icon", "floor-icon", 2.0, 4000)]
STORE = bf.store_kb(5)


class Budgets(unittest.TestCase):
    def budget_rows(self, lines):
        rows = {}
        for line in lines:
            f = [c.strip() for c in line.strip("|").split("|")]
            if len(f) == 7 and f[4] in ("PASS", "OVER", "NOT MEASURED"):
                rows[f[0]] = f
        return rows

    def test_each_budget_against_its_floor(self):
        cases = [
            # name, program results, timings, {budget: (result, limit)}, exit status
            ("all within", [result("hidden", "program-hidden", 1.15, 4000 + STORE + 3072),
                            result("shown", "program-shown", 2.0, 5000),
                            result("icon", "program-icon", 2.3, 5000)],
             ["icon floor 100", "icon floor 120", "icon floor 300", "icon program 170"],
             {"CPU, hidden": ("PASS", "1.15 s"), "CPU, shown": ("PASS", "2.00 s"),
              "CPU, icon": ("PASS", "2.30 s"), "RssAnon, hidden": ("PASS", f"{4000 + STORE + 3072}.00 KB"),
              "Start, quiet, to the icon": ("PASS", "180.00 ms")}, 0),
            ("cpu over", [result("hidden", "program-hidden", 1.16, 5000),
                          result("shown", "program-shown", 2.01, 5000),
                          result("icon", "program-icon", 1.0, 5000)], [],
             {"CPU, hidden": ("OVER", "1.15 s"), "CPU, shown": ("OVER", "2.00 s")}, 1),
            ("memory over", [result("hidden", "program-hidden", 1.0, 4000 + STORE + 3073),
                             result("shown", "program-shown", 1.0, 5000),
                             result("icon", "program-icon", 1.0, 5000)], [],
             {"RssAnon, hidden": ("OVER", f"{4000 + STORE + 3072}.00 KB")}, 1),
            ("start over", [result("hidden", "program-hidden", 1.0, 5000),
                            result("shown", "program-shown", 1.0, 5000),
                            result("icon", "program-icon", 1.0, 5000)],
             ["icon floor 100", "icon program 151"],
             {"Start, quiet, to the icon": ("OVER", "150.00 ms")}, 1),
            ("program missing", [], [],
             {"CPU, hidden": ("NOT MEASURED", "1.15 s"), "RssAnon, shown": ("NOT MEASURED", f"{4000 + STORE + 3072}.00 KB")},
             2),
        ]
        for name, programs, timings, want, status in cases:
            lines, worst = bf.report(FLOORS + programs, 5, 90, bool(programs), timings)
            rows = self.budget_rows(lines)
            for budget, (state, limit) in want.items():
                self.assertEqual((rows[budget][4], rows[budget][2]), (state, limit), (name, budget))
            self.assertEqual(worst, status, name)
        # Without the program its rows are not measured, and the report says why.
        self.assertEqual(lines[-1], "The program's main window did not come up; its figures are missing.")

    def test_the_dark_case_is_held_to_its_own_floors(self):
        # Its floors ran beside it, not beside the shown case: their repaint counts.
        dark_floors = [result("dark", "floor-dark", 2.0, 4100),
                       result("dark", "repaint-floor-dark", 3.0, 7000)]
        for cpu, state in ((4.0, "PASS"), (4.01, "OVER")):
            shown = FLOORS[1:3] + [result("shown", "program-shown", 1.0, 5000)]
            lines, worst = bf.report(shown + dark_floors + [result("dark", "program-dark", cpu, 5000)],
                                     5, 90, True, [])
            rows = self.budget_rows(lines)
            self.assertEqual((rows["CPU, dark"][4], rows["CPU, dark"][2]), (state, "4.00 s"), cpu)
            self.assertEqual(rows["CPU, dark"][5], "1.5 x floor + repaint (1.00 s)")
            self.assertEqual(rows["RssAnon, dark"][2], f"{4100 + STORE + 3072}.00 KB")
            self.assertEqual(worst, 0 if state == "PASS" else 1)

    def test_the_repaint_is_measured_beside_the_floor(self):
        lines, _ = bf.report(FLOORS, 5, 90, True, [])
        self.assertIn("Repaint of four 700 x 100 detailed panels at High speed, on its own: "
                      "0.50 s CPU over 90 s (5.56 ms per second).", lines)

    def test_timings_are_medians_of_each_kind(self):
        timings = ["rebuild-4 program 10 30", "rebuild-4 program 40 20", "rebuild-4 program 20 90",
                   "short line"]
        lines, _ = bf.report(FLOORS, 5, 90, True, timings)
        self.assertIn("| rebuild, 4 adapters: until handled | program | 3 | 20 | 10 | 40 |", lines)
        self.assertIn("| rebuild, 4 adapters: until the window is drawn | program | 3 | 30 | 20 | 90 |",
                      lines)


TEMPLATE = """# Title

Run on {{date}}.{{note}}

## Figures

{{report}}
## Native

```
{{native}}```
"""


class Document(unittest.TestCase):
    def test_values_fill_the_template_and_unmeasured_sections_go(self):
        values = {"date": "today", "note": " Quiet.", "report": "| a |\n", "native": "BM 1 ns\n"}
        self.assertEqual(bf.render_doc(TEMPLATE, values),
                         "# Title\n\nRun on today. Quiet.\n\n## Figures\n\n| a |\n\n## Native\n\n"
                         "```\nBM 1 ns\n```\n")
        values["native"] = None
        self.assertEqual(bf.render_doc(TEMPLATE, values),
                         "# Title\n\nRun on today. Quiet.\n\n## Figures\n\n| a |\n")
        with self.assertRaises(KeyError):
            bf.render_doc(TEMPLATE, {"date": "today", "note": "", "report": ""})
        with self.assertRaises(ValueError):
            bf.render_doc(TEMPLATE, dict(values, date=None))

    def test_sections_written_by_hand_stay_after_the_figures(self):
        old = ("# Title\n\nRun on yesterday.\n\n## Figures\n\n| old |\n\n## By hand\n\nA save: 14 ms.\n\n"
               "## Native\n\n```\nBM 2 ns\n```\n\n## Also by hand\n\nMore.\n")
        values = {"date": "today", "note": "", "report": "| new |\n", "native": None}
        self.assertEqual(bf.render_doc(TEMPLATE, values, old),
                         "# Title\n\nRun on today.\n\n## Figures\n\n| new |\n\n"
                         "## By hand\n\nA save: 14 ms.\n\n## Also by hand\n\nMore.\n")

    def test_the_documents_template_takes_what_the_bench_passes(self):
        here = os.path.dirname(os.path.abspath(__file__))
        with open(os.path.join(here, "..", "..", "docs", "performance.template.md")) as f:
            template = f.read()
        with open(os.path.join(here, "..", "bench.sh")) as f:
            bench = f.read()
        passed = set(bf.PLACEHOLDER.findall(template)) & {"wine_report", "native_figures"}
        passed |= {n for n in ("command_line", "date", "cpus", "wine", "load_start", "load_end",
                               "note", "rows") if f'"{n}=' in bench}
        doc = bf.render_doc(template, {n: f"<{n}>" for n in passed})
        self.assertNotIn("{{", doc)
        self.assertIn("<native_figures>```\n", doc)

    def test_benchmark_warnings_are_left_out(self):
        self.assertEqual(bf.native_figures("***WARNING*** CPU scaling\nBM_Tick 1 ns\n"),
                         "BM_Tick 1 ns\n")


if __name__ == "__main__":
    unittest.main()
