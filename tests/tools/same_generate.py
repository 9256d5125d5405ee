#!/usr/bin/env python3
"""Runs the Linux and the Windows numplace-steps --generate on the same requests and seeds and
checks that the Windows one prints the same bytes on standard output, the same messages on
standard error (in the system's line ends) and the same exit status: a seed's problems are the
same on every system.

    same_generate.py LINUX_DRIVER [EMULATOR...] WINDOWS_DRIVER

Prints the requests that differ with their first differing line, or a count.
"""

import subprocess
import sys

from line_diff import first_difference


REQUESTS = [
    ["--generate", "30", "--seed", "1"],
    ["--generate", "10", "--seed", "18446744073709551615", "--first", "1000000007"],
    ["--generate", "8", "--seed", "2", "--rating", "40:60"],
    ["--generate", "8", "--seed", "3", "--technique", "x_wing"],
    ["--generate", "8", "--seed", "4", "--rules", "basic", "--symmetry", "rotate180"],
    ["--generate", "6", "--seed", "5", "--symmetry", "mirror", "--minimal"],
    ["--generate", "6", "--seed", "6", "--symmetry", "diagonal", "--jobs", "4"],
    ["--generate", "2", "--rating", "50:40"],
]


def run(command):
    try:
        done = subprocess.run(command, capture_output=True, timeout=300)
    except subprocess.TimeoutExpired:
        return b"", -1, b"(did not end within 300 s)"
    # Standard error is text in the system's own line ends; standard output is bytes.
    return done.stdout, done.returncode, done.stderr.replace(b"\r\n", b"\n")


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    linux, windows = [argv[1]], argv[2:]
    reports = []
    for request in REQUESTS:
        want = run(linux + request)
        got = run(windows + request)
        if got[1] != 0 and not got[0] and not got[2]:
            # A Wine process that was not started says nothing at all: once more.
            got = run(windows + request)
        if got == want:
            continue
        report = "%s: exit status Linux %d, Windows %d" % (" ".join(request), want[1], got[1])
        for name, i in (("standard output", 0), ("standard error", 2)):
            diff = first_difference(want[i], got[i])
            if diff:
                report += "\n  %s: first difference at line %d\n  Linux:   %r\n  Windows: %r" % (
                    (name,) + diff)
        reports.append(report)
    for report in reports:
        print(report)
    if reports:
        print("%d of %d requests differ" % (len(reports), len(REQUESTS)))
        return 1
    print("%d requests: the Windows driver prints the Linux driver's bytes" % len(REQUESTS))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
