#!/usr/bin/env python3
"""Runs two shell commands in turn (A B A B ...) and prints, as one JSON line, the medians of their
CPU seconds (user + system of the command and of every child it waited for), wall seconds and peak
resident memory, and the medians of the ratios A/B taken pair by pair with their quartiles.

Each run goes through GNU time, whose report gives the peak memory of the command itself (a child
of this script would carry this script's memory into its figure); the CPU seconds come from the
kernel's accounting of that child, to the microsecond.

Usage: paired.py [--warmup N] RUNS 'command A' 'command B' ['prepare A' ['prepare B']]
(a prepare command runs, untimed, before each run of its command; --warmup runs N pairs first that
are not counted, so that the counted pairs find the input files in the page cache, as the runs
after them do: a file that the kernel has to read from the disk costs system time of the reader)
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time


def measure(command, prepare):
    if prepare:
        subprocess.run(["sh", "-c", prepare], check=True)
    with tempfile.NamedTemporaryFile("r") as report, open(os.devnull, "w") as null:
        start = time.monotonic()
        child = subprocess.Popen(["/usr/bin/time", "-o", report.name, "-f", "%M", "sh", "-c", command],
                                 stdout=null, stderr=null)
        _, status, usage = os.wait4(child.pid, 0)
        wall = time.monotonic() - start
        child.returncode = os.waitstatus_to_exitcode(status)
        peak_kib = int(report.read().split()[-1])
    if child.returncode != 0:
        sys.exit(f"command failed with status {child.returncode}: {command}")
    return usage.ru_utime + usage.ru_stime, wall, peak_kib / 1024


def main():
    args = sys.argv[1:]
    warmup = 0
    if args[:1] == ["--warmup"]:
        warmup, args = int(args[1]), args[2:]
    runs, a, b = int(args[0]), args[1], args[2]
    prepare_a = args[3] if len(args) > 3 else ""
    prepare_b = args[4] if len(args) > 4 else ""
    for _ in range(warmup):
        measure(a, prepare_a)
        measure(b, prepare_b)
    pairs = [(measure(a, prepare_a), measure(b, prepare_b)) for _ in range(runs)]

    def median(values):
        return round(statistics.median(values), 4)

    def quartiles(values):
        values = sorted(values)
        if len(values) < 2:
            return [round(values[0], 4)] * 2
        q = statistics.quantiles(values, n=4)
        return [round(q[0], 4), round(q[2], 4)]

    print(json.dumps({
        "a_cpu": median(p[0][0] for p in pairs), "b_cpu": median(p[1][0] for p in pairs),
        "a_wall": median(p[0][1] for p in pairs), "b_wall": median(p[1][1] for p in pairs),
        "a_peak_mib": median(p[0][2] for p in pairs), "b_peak_mib": median(p[1][2] for p in pairs),
        "cpu_ratio": median(p[0][0] / p[1][0] for p in pairs),
        "cpu_ratio_quartiles": quartiles([p[0][0] / p[1][0] for p in pairs]),
        "wall_ratio": median(p[0][1] / p[1][1] for p in pairs),
    }))


main()
