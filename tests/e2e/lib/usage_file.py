#!/usr/bin/env python3
"""The program's usage file, read as strictly as the program reads it.

  usage_file.py whole FILE [MIN_LINES]
      Exit 0 when FILE is a whole usage file: the header, then lines of five
      fields (a real date, an adapter, a description, two decimal counts),
      at least MIN_LINES of them; otherwise print what is wrong, exit 1.
  usage_file.py received FILE DATE DESCRIPTION
      Print the bytes received on DATE by the adapter(s) whose description
      is DESCRIPTION (0 when none).
  usage_file.py year FILE YEAR ADAPTERS
      Write a whole year of lines for ADAPTERS made-up adapters to FILE.
"""
import csv
import datetime
import io
import sys

HEADER = ["date", "adapter", "description", "received", "sent"]


def rows(path):
    with open(path, "rb") as f:
        data = f.read()
    text = data.decode("utf-8")  # raises on bytes that are no UTF-8
    return list(csv.reader(io.StringIO(text, newline=""), strict=True))


def whole(path, min_lines):
    try:
        table = rows(path)
    except (OSError, UnicodeDecodeError, csv.Error) as e:
        return f"{path}: {e}"
    if not table or table[0] != HEADER:
        return f"{path}: no header"
    for n, r in enumerate(table[1:], start=2):
        if len(r) != 5:
            return f"{path}: line {n} has {len(r)} fields"
        try:
            datetime.date.fromisoformat(r[0])
        except ValueError:
            return f"{path}: line {n}: no date {r[0]!r}"
        if not r[1] or not r[3].isdigit() or not r[4].isdigit():
            return f"{path}: line {n} is damaged: {r!r}"
    if len(table) - 1 < min_lines:
        return f"{path}: {len(table) - 1} lines, fewer than {min_lines}"
    return None


def received(path, date, description):
    return sum(int(r[3]) for r in rows(path)[1:] if r[0] == date and r[2] == description)


def year(path, year_number, adapters):
    day = datetime.date(year_number, 1, 1)
    with open(path, "w", newline="") as f:
        w = csv.writer(f, lineterminator="\r\n")
        w.writerow(HEADER)
        while day.year == year_number:
            for a in range(adapters):
                w.writerow([day.isoformat(), "{00000000-0000-0000-0000-%012d}" % a,
                            f"Adapter {a:02d}, made up", 1000000 + a, 2000 + a])
            day += datetime.timedelta(days=1)


def main(argv):
    if len(argv) >= 3 and argv[1] == "whole":
        problem = whole(argv[2], int(argv[3]) if len(argv) > 3 else 0)
        if problem:
            print(problem)
            return 1
        return 0
    if len(argv) == 5 and argv[1] == "received":
        print(received(argv[2], argv[3], argv[4]))
        return 0
    if len(argv) == 5 and argv[1] == "year":
        year(argv[2], int(argv[3]), int(argv[4]))
        return 0
    raise SystemExit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
