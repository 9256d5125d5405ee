#!/usr/bin/env python3
"""Runs the Linux and the Windows numplace-steps on every problem of fixture files and checks
that the Windows one prints the same bytes: the Linux driver's UTF-8 text turned back into the
CP932 that the Windows driver writes unchanged, and the same exit status; JSON output (UTF-8 on
both) must be equal as it stands.

    same_trace.py [--rules RULES] LINUX_DRIVER [EMULATOR...] WINDOWS_DRIVER -- FIXTURE...

With --rules, both drivers run with that rule set.

Prints the first problems that differ with their first differing line, or a count.
"""

import concurrent.futures
import os
import subprocess
import sys
import tempfile

from line_diff import first_difference


def run(command, work):
    try:
        done = subprocess.run(command, cwd=work, capture_output=True, timeout=120)
    except subprocess.TimeoutExpired:
        return b"", -1, b"(did not end within 120 s)"
    return done.stdout, done.returncode, done.stderr


silent_starts = []
rules = []


def check(line, linux, windows):
    """None when both drivers agree on the problem, else a report."""
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "problem.txt"), "w") as p:
            p.write(line + "\n")
        reports = []
        for mode in (rules, rules + ["--json"]):
            want, want_status, _ = run(linux + mode, work)
            if "--json" not in mode:
                want = want.decode("utf-8").encode("cp932")
            got, got_status, got_err = run(windows + mode, work)
            if got_status != 0 and not got and not got_err:
                # The driver always says something; a run that ends at once without a word is
                # a process that Wine did not start (seen about once in a thousand runs under
                # load). It is run again, and counted.
                silent_starts.append(line)
                got, got_status, got_err = run(windows + mode, work)
            if got == want and got_status == want_status:
                continue
            report = "%s %s: exit status Linux %d, Windows %d" % (
                line, " ".join(mode) or "text", want_status, got_status)
            diff = first_difference(want, got)
            if diff:
                report += "\n  first difference at line %d\n  Linux:   %r\n  Windows: %r" % diff
            if got_err:
                report += "\n  Windows standard error: %r" % got_err[:300]
            reports.append(report)
        return "\n".join(reports) or None


def main(argv):
    if len(argv) > 2 and argv[1] == "--rules":
        rules[:] = argv[1:3]
        argv = argv[:1] + argv[3:]
    if "--" not in argv or argv.index("--") < 3:
        sys.stderr.write(__doc__)
        return 2
    split = argv.index("--")
    linux = [argv[1]]
    windows = argv[2:split]
    problems = []
    for fixture in argv[split + 1:]:
        with open(fixture) as f:
            problems += [line.strip() for line in f if line.strip()]
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        reports = [r for r in pool.map(lambda l: check(l, linux, windows), problems) if r]
    for report in reports[:5]:
        print(report)
    if silent_starts:
        print("run again after ending without output: %d (%s)" % (
            len(silent_starts), ", ".join(silent_starts[:3])))
    if reports:
        print("%d of %d problems differ" % (len(reports), len(problems)))
        return 1
    print("%d problems: the Windows driver prints the Linux driver's bytes" % len(problems))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
