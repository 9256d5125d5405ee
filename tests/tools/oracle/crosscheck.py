#!/usr/bin/env python3
"""Runs numplace-steps and the Python model on every problem of fixture files and compares
their whole text output byte for byte, and their exit statuses.

    crosscheck.py DRIVER FIXTURE...

Each fixture holds problems as lines of 81 characters. On the first problem whose outputs
differ it prints the problem, the first differing line of each output and exits with 1.
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import oracle  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from line_diff import first_difference  # noqa: E402


def show(line):
    if line is None:
        return "(no line: the output ends before)"
    return line.decode("utf-8", "backslashreplace")


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    driver = argv[1]
    checked = 0
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "problem.txt")
        for fixture in argv[2:]:
            with open(fixture) as f:
                lines = [line.strip() for line in f if line.strip()]
            for number, line in enumerate(lines, 1):
                digits = oracle.parse_line(line)
                if digits is None:
                    print("%s:%d: not a problem of 81 characters" % (fixture, number))
                    return 2
                text, status = oracle.run(digits)
                expected = text.encode("utf-8")
                with open(path, "w") as p:
                    p.write(line + "\n")
                run = subprocess.run([driver, path], capture_output=True, timeout=60)
                checked += 1
                if run.stdout == expected and run.returncode == status:
                    continue
                print("%s:%d: %s" % (fixture, number, line))
                diff = first_difference(expected, run.stdout)
                if diff:
                    at, want, got = diff
                    print("first difference at line %d" % at)
                    print("  model:  %s" % show(want))
                    print("  driver: %s" % show(got))
                if run.returncode != status:
                    print("exit status: model %d, driver %d" % (status, run.returncode))
                if run.stderr:
                    print("driver's standard error: %s" % show(run.stderr.strip()))
                return 1
    print("%d problems: the driver and the model agree" % checked)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
