"""The soak's checks (soak_check.py) on made-up samples and events."""
import json
import os
import tempfile
import unittest

import soak_check


def reading(t, rss, tag="-", handles=40, gdi=300, windows=120, opened=True):
    res = {"pid": 7, "opened": opened, "handles": handles, "gdi": gdi, "windows": windows,
           "gdi_types": {"0x01": 70, "0x10": gdi - 70}}
    return f"{t} {rss} {tag} " + json.dumps({"time": 1.0, "resources": res})


def run(lines, allowance=64, counts=0):
    with tempfile.NamedTemporaryFile("w", suffix=".log", delete=False) as f:
        f.write("\n".join(lines) + "\n")
    try:
        return soak_check.memory(soak_check.load_samples(f.name), allowance, counts)
    finally:
        os.unlink(f.name)


def checkpoints(settled, end):
    """Three readings at each checkpoint: lists of (rss, handles, gdi, windows)."""
    lines = [reading(0, 9000), reading(10, 9100)]
    lines += [reading(60 + 3 * i, *r[:1], "settled", *r[1:]) for i, r in enumerate(settled)]
    lines += [reading(100 + 10 * i, 9300) for i in range(3)]
    lines += [reading(200 + 3 * i, *r[:1], "end", *r[1:]) for i, r in enumerate(end)]
    return lines


class MemoryTest(unittest.TestCase):
    def test_checkpoints_decide(self):
        flat = [(9200, 40, 300, 120)] * 3
        cases = [
            ("flat", flat, flat, True, None),
            ("within the allowance", flat, [(9264, 40, 300, 120)] * 3, True, None),
            ("RssAnon beyond it", flat, [(9265, 40, 300, 120)] * 3, False, "RssAnon"),
            ("one handle more", flat, [(9200, 41, 300, 120)] * 3, False, "handles"),
            ("one GDI object more", flat, [(9200, 40, 301, 120)] * 3, False, "gdi"),
            ("one window more", flat, [(9200, 40, 300, 121)] * 3, False, "windows"),
            ("fewer at the end", flat, [(9100, 38, 290, 110)] * 3, True, None),
            # One odd reading of three decides nothing, either way.
            ("a low reading hides no leak", flat,
             [(9200, 40, 303, 120), (9200, 40, 0, 120), (9200, 40, 303, 120)], False, "gdi"),
            ("a passing spike", flat,
             [(9200, 40, 300, 120), (9200, 40, 340, 130), (9200, 40, 300, 120)], True, None),
        ]
        for name, settled, end, ok, bad in cases:
            with self.subTest(name):
                got, lines = run(checkpoints(settled, end))
                self.assertEqual(got, ok, lines)
                failing = [ln for ln in lines if ln.startswith("BAD")]
                if bad:
                    self.assertTrue(any(bad in ln for ln in failing), lines)
                else:
                    self.assertEqual(failing, [])

    def test_count_allowance(self):
        flat = [(9200, 40, 300, 120)] * 3
        more = [(9200, 42, 302, 122)] * 3
        self.assertTrue(run(checkpoints(flat, more), counts=2)[0])
        self.assertFalse(run(checkpoints(flat, more), counts=1)[0])

    def test_unreadable_or_missing_readings_fail(self):
        flat = [(9200, 40, 300, 120)] * 3
        unreadable = [(9200, 40, -1, 120)] * 3
        cases = [
            ("GDI count unreadable at the end", checkpoints(flat, unreadable), "gdi"),
            ("no end checkpoint", checkpoints(flat, [])[:-3] + [reading(300, 9200)], "too few"),
            ("process not opened",
             checkpoints(flat, []) + [reading(210 + i, 9200, "end", opened=False)
                                      for i in range(3)], "handles"),
        ]
        for name, lines, bad in cases:
            with self.subTest(name):
                ok, out = run(lines)
                self.assertFalse(ok, out)
                self.assertTrue(any(ln.startswith("BAD") and bad in ln for ln in out), out)

    def test_reports_the_figures(self):
        ok, lines = run(checkpoints([(9200, 40, 300, 120)] * 3, [(9232, 40, 300, 120)] * 3))
        self.assertTrue(ok)
        self.assertIn("9200 KB settled at 60 s, 9232 KB at the end at 206 s (+32 KB", lines[0])
        # Between the settled checkpoint and the end, the readings range 9200 to 9300.
        self.assertIn("between 9200 and 9300 KB after settling", lines[0])


class StepsTest(unittest.TestCase):
    def test_rises_are_tied_to_what_came_before(self):
        samples = [(0, 9000, "-", None), (10, 9000, "-", None), (20, 9168, "-", None),
                   (30, 9160, "-", None), (40, 9172, "-", None), (50, 9176, "-", None)]
        # An event at the moment of a reading came before it.
        events = [(5, "rebuild F5"), (15, "in 3"), (18, "rebuild message"), (40, "down 0")]
        rises, by_kind = soak_check.steps(samples, events)
        self.assertEqual(rises, [(20, 168, 9168, ["in 3", "rebuild message"]),
                                 (40, 12, 9172, ["down 0"]),
                                 (50, 4, 9176, [])])
        self.assertEqual(by_kind, {"in": 168, "rebuild": 168, "down": 12, "none": 4})


if __name__ == "__main__":
    unittest.main()


class HandlesTest(unittest.TestCase):
    def test_new_and_gone_by_type_and_name(self):
        def listing(*handles):
            return {"handles": [{"value": 4 * (i + 1), "type": t, "name": n}
                                for i, (t, n) in enumerate(handles)]}
        before = listing(("Key", r"\REGISTRY\Machine"), ("Event", ""), ("Event", ""),
                         ("File", r"\??\C:\a"))
        # Values taken again by other objects; one event more, the file gone.
        after = listing(("Event", ""), ("Key", r"\REGISTRY\Machine"), ("Event", ""),
                        ("Event", ""), ("Key", r"\REGISTRY\Machine\IniFileMapping"))
        new, gone = soak_check.handle_changes(before, after)
        self.assertEqual(new, [(1, "Event"), (1, r"Key \REGISTRY\Machine\IniFileMapping")])
        self.assertEqual(gone, [(1, r"File \??\C:\a")])
