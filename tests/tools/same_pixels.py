#!/usr/bin/env python3
"""Runs gdi-diff of a Linux build (our GDI) and of a Windows build (the system's GDI, under
Wine here) and compares what they drew, case by case: pixels, top-byte notes, return values
and, for text, extents and lit boxes.

    same_pixels.py [--known FILE] LINUX_GDI_DIFF [EMULATOR...] WINDOWS_GDI_DIFF
    same_pixels.py [--known FILE] --files LINUX_OUTPUT WINDOWS_OUTPUT

Prints how many cases agree per primitive (the name's part before the first '_') and the first
differing cases; with SAME_PIXELS_KEEP=FILE set, writes the Windows side of every differing
case there (reference format, ready to keep as reference cases). Exits 1 when any case differs,
except the cases named in the --known file (one name a line, '#' comments): differences not yet
mended, listed so that they stay in sight. A known case that agrees fails too, so that the list
is kept short.
"""

import collections
import os
import subprocess
import sys
import tempfile


def read_cases(path):
    """Case name -> (case line, lines of the case), in file order."""
    cases = collections.OrderedDict()
    name = None
    with open(path, "rb") as f:
        for raw in f.read().decode("utf-8").split("\n"):
            if raw.startswith("# case "):
                name = raw[7:].split(": ", 1)[0]
                cases[name] = [raw]
            elif name is not None and raw:
                cases[name].append(raw)
    return cases


def pixels(lines):
    out = {}
    for line in lines:
        if line[:1].isdigit():
            x, y, v = line.split(",")
            out[(int(x), int(y))] = v
    return out


def describe(mine, theirs):
    """One line on how the Linux case differs from the Windows one."""
    other = [l for l in mine if not l[:1].isdigit()]
    other_w = [l for l in theirs if not l[:1].isdigit()]
    a, b = pixels(mine), pixels(theirs)
    wrong = sorted(p for p in set(a) | set(b) if a.get(p) != b.get(p))
    parts = []
    if wrong:
        x, y = wrong[0][1], wrong[0][0]
        parts.append("%d pixels differ, first (%d,%d): Linux %s, Windows %s" % (
            len(wrong), y, x, a.get(wrong[0], "black"), b.get(wrong[0], "black")))
    for l, w in zip(other, other_w):
        if l != w:
            parts.append("Linux %r, Windows %r" % (l, w))
    if len(other) != len(other_w):
        parts.append("Linux %r, Windows %r" % (other[1:], other_w[1:]))
    return "; ".join(parts) or "differ"


def compare(linux_file, windows_file, known=()):
    linux, windows = read_cases(linux_file), read_cases(windows_file)
    totals = collections.OrderedDict()
    differing = []
    for name, lines in windows.items():
        primitive = name.split("_", 1)[0]
        agree, total = totals.get(primitive, (0, 0))
        same = linux.get(name) == lines
        totals[primitive] = (agree + same, total + 1)
        if not same:
            differing.append(name)
    missing = [n for n in linux if n not in windows]
    for primitive, (agree, total) in totals.items():
        print("%-9s %5d of %5d agree" % (primitive, agree, total))
    print("all       %5d of %5d agree" % (
        sum(a for a, _ in totals.values()), sum(t for _, t in totals.values())))
    known = set(known)
    fixed = sorted(n for n in known if n in windows and n not in differing)
    unknown = [n for n in differing if n not in known]
    if known:
        print("known to differ: %d; differing beyond them: %d" % (
            len(known & set(differing)), len(unknown)))
    for name in fixed:
        print("AGREES NOW %s: take it off the list of known differences" % name)
    for name in unknown[:40]:
        mine = linux.get(name)
        print("DIFF %s: %s" % (name, describe(mine, windows[name]) if mine else "not drawn on Linux"))
    if len(unknown) > 40:
        print("... and %d more" % (len(unknown) - 40))
    for name in missing[:10]:
        print("DIFF %s: not drawn on Windows" % name)
    keep = os.environ.get("SAME_PIXELS_KEEP")
    if keep:
        with open(keep, "w", newline="\n") as f:
            for name in differing:
                f.write("\n".join(windows[name]) + "\n\n")
    return 1 if unknown or fixed or missing or not windows else 0


def read_known(path):
    with open(path) as f:
        return [l.split("#", 1)[0].strip() for l in f if l.split("#", 1)[0].strip()]


def main(argv):
    known = []
    if len(argv) > 2 and argv[1] == "--known":
        known = read_known(argv[2])
        argv = argv[:1] + argv[3:]
    if len(argv) == 4 and argv[1] == "--files":
        return compare(argv[2], argv[3], known)
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    with tempfile.TemporaryDirectory() as work:
        outputs = []
        for side, command in (("linux", [argv[1]]), ("windows", argv[2:])):
            out = os.path.join(work, side + ".txt")
            done = subprocess.run(command + [out], capture_output=True, timeout=300)
            if done.returncode != 0 or not os.path.exists(out):
                sys.stderr.write("%s run failed (%d): %s%s\n" % (
                    side, done.returncode, done.stdout.decode(errors="replace"),
                    done.stderr.decode(errors="replace")))
                return 1
            outputs.append(out)
        return compare(outputs[0], outputs[1], known)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
