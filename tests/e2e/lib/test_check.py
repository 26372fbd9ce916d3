#!/usr/bin/env python3
"""The scenario checks against made-up kernel logs and window dumps, so that a
check that would pass a wrong window (or fail a right one) shows up before the
real window exists."""
import contextlib
import io
import json
import os
import tempfile
import unittest

import check

MAIN = 100


def child(hwnd, parent, cls, text, style=0, checked=-1):
    return {"hwnd": hwnd, "parent": parent, "class": cls, "text": text, "id": 0,
            "style": style, "visible": True, "enabled": True, "checked": checked,
            "rect": [0, 0, 10, 10]}


def dump(t, panels, status=("Detailed view", "1 network adapter(s) found"), extra=(),
         errors=()):
    children = [child(101, MAIN, "msctls_statusbar32", status[0])]
    hwnd = 200
    for caption, texts in panels.items():
        group = hwnd
        children.append(child(group, MAIN, "Button", caption, style=0x50000007))
        for k, text in enumerate(texts):
            children.append(child(group + 1 + k, group, "Static", text))
        hwnd += 50
    children.extend(extra)
    return {"time": t, "found": True, "hwnd": MAIN, "status": list(status),
            "children": children, "error_boxes": [{"texts": [e]} for e in errors]}


class Files:
    def __init__(self):
        self.dir = tempfile.TemporaryDirectory()

    def write(self, name, text):
        path = os.path.join(self.dir.name, name)
        with open(path, "w") as f:
            f.write(text)
        return path

    def kernel(self, rx_rate, tx_rate, t0=1000.0, seconds=20, name="pga0", base=5000):
        lines = []
        for i in range(seconds * 20 + 1):
            t = t0 + i / 20
            lines.append(f"{name} {t:.3f} {base + int(rx_rate * (t - t0))} "
                         f"{int(tx_rate * (t - t0))}")
        return self.write("kernel.log", "\n".join(lines) + "\n")

    def dump(self, d):
        return self.write("dump.json", "\r\n" + json.dumps(d) + "\r\n")


def quiet(fn, *args):
    with contextlib.redirect_stdout(io.StringIO()):
        return fn(list(args))


class ParseBytes(unittest.TestCase):
    def test_texts(self):
        cases = [("0 B", 0, 0.5), ("1023 B", 1023, 0.5), ("1.13 KB", 1.13 * 1024, 5.12),
                 ("1,50 MB", 1.5 * 1024 ** 2, 0.005 * 1024 ** 2),
                 ("4.00 GB", 4 * 1024 ** 3, 0.005 * 1024 ** 3),
                 ("1.00 TB", 1024 ** 4, 0.005 * 1024 ** 4),
                 ("16384.00 PB", 16384 * 1024 ** 5, 0.005 * 1024 ** 5)]
        for text, value, res in cases:
            v, r = check.parse_bytes(text)
            self.assertAlmostEqual(v, value, places=3, msg=text)
            self.assertAlmostEqual(r, res, places=6, msg=text)

    def test_not_a_byte_count(self):
        for text in ("", "1.13", "KB", "1.13 kB", "-1 B", "1.13 KB extra"):
            with self.assertRaises(SystemExit, msg=text):
                check.parse_bytes(text)


class Rates(unittest.TestCase):
    def setUp(self):
        self.f = Files()
        self.addCleanup(self.f.dir.cleanup)
        # 20000 B/s in, 5000 B/s out; totals at t = 1015 are 305000 and 75000.
        self.kernel = self.f.kernel(20000, 5000)

    def run_rates(self, texts, period=1, t=1015.0, errors=()):
        path = self.f.dump(dump(t, {"pga0": texts}, errors=errors))
        return quiet(check.cmd_rates, self.kernel, str(period), path, "pga0")

    def test_matching_and_wrong_figures(self):
        good = ["Data received last second: 19.53 KB", "Data sent last second: 4.88 KB",
                "Total data received: 297.85 KB", "Total data sent: 73.24 KB"]
        cases = [
            ("all match", good, 1, 0),
            ("simple view, no totals", good[:2], 1, 0),
            ("rate of another interface", ["Data received last second: 4.88 KB"] + good[1:], 1, 1),
            ("received and sent swapped", [good[0].replace("19.53", "4.88"),
                                           good[1].replace("4.88", "19.53")] + good[2:], 1, 1),
            ("sum over 4 s instead of the mean", ["Data received per second: 78.13 KB",
                                                   "Data sent per second: 19.53 KB"], 4, 1),
            ("mean over 4 s", ["Data received per second: 19.53 KB",
                               "Data sent per second: 4.88 KB"], 4, 0),
            ("last-second wording at medium speed", good[:2], 4, 1),
            ("stale total", good[:2] + ["Total data received: 100.00 KB", good[3]], 1, 1),
            ("label missing", good[1:], 1, 1),
        ]
        for name, texts, period, want in cases:
            self.assertEqual(self.run_rates(texts, period), want, name)

    def test_counts_beyond_4_gib(self):
        # 1 GiB/s in from 5 GiB on: at t = 1015 the kernel counts 20 GiB.
        g = 1024 ** 3
        kernel = self.f.kernel(g, 5000, base=5 * g)
        full = ["Data received last second: 1.00 GB", "Data sent last second: 4.88 KB",
                "Total data received: 20.00 GB", "Total data sent: 73.24 KB"]
        wrapped = full[:2] + ["Total data received: 4.00 GB", full[3]]  # 20 GiB mod 2^32 = 0
        zero = ["Data received last second: 0 B"] + full[1:]
        cases = [
            ("full totals", full, ["--64"], 0),
            ("full totals compared modulo 2^32", full, [], 1),
            ("totals modulo 2^32", wrapped, ["--64"], 1),
            ("full totals, the redraw within 1.5 s", full, ["--64", "--lag", "1.5"], 0),
            ("a rate of 0 while the bytes flow", zero, ["--64", "--flowing"], 1),
            ("the rate while the bytes flow", full, ["--64", "--flowing"], 0),
        ]
        for name, texts, flags, want in cases:
            path = self.f.dump(dump(1015.0, {"pga0": texts}))
            got = quiet(check.cmd_rates, kernel, "1", path, *flags, "pga0")
            self.assertEqual(got, want, name)

    def test_a_rate_of_0_while_the_bytes_flow(self):
        # Quiet until t = 1014.5, then 1 GiB/s: over the last 1.5 s a 0 lies
        # within the kernel's range, and only --flowing turns it down.
        lines = [f"pga0 {1000 + i / 20:.3f} {max(0, int((i / 20 - 14.5) * 1024 ** 3))} 0"
                 for i in range(20 * 20 + 1)]
        kernel = self.f.write("kernel.log", "\n".join(lines) + "\n")
        texts = ["Data received last second: 0 B", "Data sent last second: 0 B"]
        for flags, want in ((["--lag", "1.5"], 0), (["--lag", "1.5", "--flowing"], 1)):
            path = self.f.dump(dump(1015.0, {"pga0": texts}))
            self.assertEqual(quiet(check.cmd_rates, kernel, "1", path, *flags, "pga0"), want, flags)

    def test_error_box_fails(self):
        texts = ["Data received last second: 19.53 KB", "Data sent last second: 4.88 KB"]
        self.assertEqual(self.run_rates(texts, errors=["Insufficient buffer"]), 1)


class AtMost(unittest.TestCase):
    def test_spikes_above_the_factor_fail(self):
        f = Files()
        self.addCleanup(f.dir.cleanup)
        kernel = f.kernel(20000, 5000)  # 19.53 KB a second
        cases = [
            ("the true rate", ["Data received last second: 19.53 KB"], 0),
            ("a little above, within 1.2", ["Data received per second: 23.00 KB"], 0),
            ("a stall's spike", ["Data received last second: 781.25 KB"], 1),
            ("an average lifted by it", ["Data received last second: 19.53 KB",
                                         "Avg. input transfer: 32.00 KB"], 1),
            ("no rate shown", ["Total data received: 1.00 KB"], 1),
        ]
        for name, texts, code in cases:
            path = f.dump(dump(1015.0, {"pga0": texts}))
            self.assertEqual(quiet(check.cmd_at_most, kernel, path, "1.2", "pga0"), code, name)
        # An average pulled down by seconds of no traffic.
        earlier = f.write("earlier.json", json.dumps(dump(1010.0, {"pga0": [
            "Data received last second: 19.53 KB", "Avg. input transfer: 15.00 KB"]})))
        for avg, code in (("15.00 KB", 0), ("17.20 KB", 0), ("13.50 KB", 0), ("9.77 KB", 1)):
            path = f.dump(dump(1015.0, {"pga0": ["Data received last second: 19.53 KB",
                                                 "Avg. input transfer: " + avg]}))
            self.assertEqual(quiet(check.cmd_at_most, kernel, path, "1.2", "pga0",
                                   "--avg-not-below", earlier), code, avg)


class Window(unittest.TestCase):
    def setUp(self):
        self.f = Files()
        self.addCleanup(self.f.dir.cleanup)

    def run_window(self, d, *args):
        return quiet(check.cmd_window, self.f.dump(d), *args)

    def test_panels_and_status(self):
        d = dump(1.0, {"pga0": ["Status: Connected"], "pga1": ["Status: Not connected"]},
                 status=("Simple view", "2 network adapter(s) found"))
        cases = [(("2 network adapter(s) found", "pga0", "pga1"), 0),
                 (("2 network adapter(s) found", "pga0", "pga2"), 1),
                 (("1 network adapter(s) found", "pga0"), 1),
                 (("2 network adapter(s) found", "--min-panels", "2"), 0),
                 (("2 network adapter(s) found", "--min-panels", "3"), 1),
                 (("2 network adapter(s) found", "--label", "pga0", "Status: Connected"), 0),
                 (("2 network adapter(s) found", "--label", "pga1", "Status: Connected"), 1),
                 (("2 network adapter(s) found", "--label", "pga0", "Status: Connecte"), 1)]
        for args, want in cases:
            self.assertEqual(self.run_window(d, *args), want, args)

    def test_no_adapter_label(self):
        status = ("Simple view", "0 network adapter(s) found")
        label = child(300, MAIN, "Static", "(No network adapters found)")
        nested = child(300, 101, "Static", "(No network adapters found)")
        cases = [("label on the main window", dump(1.0, {}, status, [label]), 0),
                 ("no label", dump(1.0, {}, status), 1),
                 ("label inside another control", dump(1.0, {}, status, [nested]), 1),
                 ("a panel as well", dump(1.0, {"pga0": []}, status, [label]), 1),
                 ("error box open", dump(1.0, {}, status, [label], ["Failed"]), 1)]
        for name, d, want in cases:
            self.assertEqual(self.run_window(d, "0 network adapter(s) found", "--no-adapter"),
                             want, name)


if __name__ == "__main__":
    unittest.main()


class State(unittest.TestCase):
    """The checks of the restart scenario, on a window with two panels and
    their selectors beside them."""

    def setUp(self):
        self.f = Files()
        self.addCleanup(self.f.dir.cleanup)

    def window(self, picked=(0, 1), rect=(20, 30, 920, 400)):
        d = dump(1.0, {"pga0": [], "pga1": []},
                 status=("Detailed view", "2 network adapter(s) found (1 hidden)"))
        boxes = [c for c in d["children"] if check.is_group_box(c)]
        for k, box in enumerate(boxes):
            box["rect"] = [5, 100 * k, 900, 100 * k + 90]
            d["children"].append(child(box["hwnd"] + 40, box["hwnd"], "PgXPSystemButton", "r"))
            for j in range(2):
                radio = child(500 + 10 * k + j, 150, "Button", "<<<", style=0x50010004,
                              checked=1 if (k, j) == picked else 0)
                radio["rect"] = [600, 100 * k + 20 + 15 * j, 640, 100 * k + 33 + 15 * j]
                d["children"].append(radio)
        d["rect"] = [rect[0], rect[1], rect[0] + rect[2], rect[1] + rect[3]]
        d["menu"] = [{"path": ["&Options", "&Update speed", "&Low\tCtrl+3"], "id": 9,
                      "separator": False, "popup": False, "checked": True, "enabled": True},
                     {"path": ["&Options", "&Update speed", "&High\tCtrl+1"], "id": 7,
                      "separator": False, "popup": False, "checked": False, "enabled": True}]
        return self.f.dump(d)

    def test_state_options(self):
        path = self.window()
        cases = [(("--view", "Detailed view"), 0), (("--view", "Simple view"), 1),
                 (("--count", "2 network adapter(s) found (1 hidden)"), 0),
                 (("--count", "2 network adapter(s) found"), 1),
                 (("--checked", "&Low"), 0), (("--checked", "High"), 1),
                 (("--unchecked", "&High"), 0),
                 (("--panels", "pga1", "pga0", "--"), 0), (("--panels", "pga0", "--"), 1),
                 (("--rect", "20", "30", "920"), 0), (("--rect", "20", "30", "900"), 1),
                 (("--selected", "pga0", "sent"), 0), (("--selected", "pga0", "received"), 1),
                 (("--selected", "pga1", "sent"), 1)]
        for args, want in cases:
            self.assertEqual(quiet(check.cmd_state, path, *args), want, args)
        with self.assertRaises(SystemExit):
            quiet(check.cmd_state, path, "--checked", "&Medium")

    def test_a_second_checked_selector_fails(self):
        path = self.window()
        with open(path) as f:
            d = json.loads(f.read())
        next(c for c in d["children"] if c["hwnd"] == 510)["checked"] = 1
        path = self.f.dump(d)
        self.assertEqual(quiet(check.cmd_state, path, "--selected", "pga0", "sent"), 1)

    def test_find(self):
        path = self.window()
        cases = [(("hide", "pga1"), "290"), (("selector", "pga0", "received"), "500"),
                 (("selector", "pga1", "sent"), "511"), (("panel", "pga1"), "250")]
        for args, want in cases:
            out = io.StringIO()
            with contextlib.redirect_stdout(out):
                self.assertEqual(check.cmd_find([path, *args]), 0)
            self.assertEqual(out.getvalue().strip(), want, args)
        with self.assertRaises(SystemExit):
            quiet(check.cmd_find, path, "hide", "pga2")
        with self.assertRaises(SystemExit):
            quiet(check.cmd_find, path, "panel", "pga2")
