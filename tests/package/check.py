"""Checks of the release tests on files and window dumps.

  check.py has-status DUMP        the main window is there with a status bar text
  check.py texts DUMP             every child's text, one a line
  check.py state DUMP TEXT        "checked visible" (1 or 0 each) of the child showing TEXT
  check.py versions EXE           the versions a program file states, one a line:
                                  fixed, product, FileVersion, ProductVersion, manifest
  check.py shortcut-to LNK PATH   the shortcut's target is PATH (case as Windows: ignored)
  check.py execution-level EXE    the rights the program file's manifest asks for
  check.py programs PREFIX        the program of every process of that Wine prefix, one a line
"""
import json
import os
import re
import struct
import sys


def has_status(dump):
    d = json.load(open(dump))
    return d.get("found") and any(p for p in d.get("status") or [])


def texts(dump):
    d = json.load(open(dump))
    for c in d.get("children", []):
        if c.get("text"):
            print(c["text"])
    return True


def state(dump, text):
    d = json.load(open(dump))
    for c in d.get("children", []):
        if c.get("text") == text:
            print("%d %d" % (c.get("checked") == 1, bool(c.get("visible"))))
            return True
    print("no child shows [%s]" % text, file=sys.stderr)
    return False


def utf16_value(data, key):
    """The string after KEY in a version resource's StringFileInfo."""
    k = (key + "\0").encode("utf-16-le")
    at = data.find(k)
    if at < 0:
        return None
    at += len(k)
    while data[at:at + 2] == b"\0\0":
        at += 2
    end = at
    while data[end:end + 2] != b"\0\0":
        end += 2
    return data[at:end].decode("utf-16-le")


def versions(exe):
    data = open(exe, "rb").read()
    at = data.find(struct.pack("<I", 0xFEEF04BD))
    if at < 0:
        print("no version resource", file=sys.stderr)
        return False
    fms, fls, pms, pls = struct.unpack_from("<IIII", data, at + 8)
    dotted = lambda ms, ls: "%d.%d.%d.%d" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
    print(dotted(fms, fls))
    print(dotted(pms, pls))
    print(utf16_value(data, "FileVersion"))
    print(utf16_value(data, "ProductVersion"))
    m = re.search(rb'<assemblyIdentity[^>]*\sversion="([^"]*)"', data)
    print(m.group(1).decode() if m else None)
    return True


def execution_level(exe):
    data = open(exe, "rb").read()
    m = re.search(rb'<requestedExecutionLevel[^>]*\slevel="([^"]*)"', data)
    if not m:
        print("no requestedExecutionLevel in the manifest", file=sys.stderr)
        return False
    print(m.group(1).decode())
    return True


def programs(prefix):
    want = ("WINEPREFIX=" + prefix).encode()
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open("/proc/%s/environ" % pid, "rb") as f:
                if want not in f.read().split(b"\0"):
                    continue
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                print(f.read().split(b"\0")[0].decode("utf-8", "replace"))
        except OSError:
            pass  # ended meanwhile, or not ours to read
    return True


def shortcut_to(lnk, path):
    data = open(lnk, "rb").read()
    if data[:4] != struct.pack("<I", 0x4C):
        print("not a shell link", file=sys.stderr)
        return False
    flags = struct.unpack_from("<I", data, 0x14)[0]
    at = 0x4C
    if flags & 0x1:  # HasLinkTargetIDList
        at += 2 + struct.unpack_from("<H", data, at)[0]
    if not flags & 0x2:  # HasLinkInfo
        print("no link info", file=sys.stderr)
        return False
    base = at + struct.unpack_from("<I", data, at + 16)[0]
    local = data[base:data.index(b"\0", base)].decode("latin-1")
    if local.lower() != path.lower():
        print("the shortcut starts [%s]" % local, file=sys.stderr)
        return False
    return True


def main(argv):
    commands = {"has-status": has_status, "texts": texts, "state": state, "versions": versions,
                "shortcut-to": shortcut_to, "execution-level": execution_level,
                "programs": programs}
    if len(argv) < 2 or argv[1] not in commands:
        print(__doc__, file=sys.stderr)
        return 2
    return 0 if commands[argv[1]](*argv[2:]) else 1


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except BrokenPipeError:  # a reader such as grep -q had enough
        os.dup2(os.open(os.devnull, os.O_WRONLY), sys.stdout.fileno())
        sys.exit(0)
