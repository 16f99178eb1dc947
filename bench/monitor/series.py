#!/usr/bin/env python3
"""Runs the monitor benchmark with solid and with styled lines in turn, RUNS times each, pinned to
CPUS, and prints a table of medians with quartiles, the load average and the core count.

    series.py BUILD_FOLDER WORK_FOLDER ANNOUNCEMENTS RUNS CPUS
"""
import os
import statistics
import subprocess
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))


def quartiles(values):
    if len(values) < 2:
        return values[0], values[0], values[0]
    q = statistics.quantiles(values, n=4, method="inclusive")
    return q[0], statistics.median(values), q[2]


def one_run(build, work, count, cpus):
    out = subprocess.run(
        ["taskset", "-c", cpus, "xvfb-run", "-a", "-s", "-screen 0 1024x768x24",
         "python3", os.path.join(here, "measure.py"), build, work, str(count)],
        check=True, capture_output=True, text=True).stdout
    figures = {}
    for line in out.splitlines():
        if line.startswith("redraws per second:"):
            figures["rate"] = float(line.split(":")[1])
        elif line.startswith("quendal CPU ms per redraw"):
            figures["cpu"] = float(line.split(":")[1])
    return figures


def main():
    build, work, count, runs, cpus = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
    kinds = {"solid lines": [], "default line styles": []}
    folders = {"solid lines": os.path.join(work, "solid"), "default line styles": os.path.join(work, "styled")}
    for kind, folder in folders.items():
        os.makedirs(folder, exist_ok=True)
        if not os.path.exists(os.path.join(work, "table.txt")):
            subprocess.run(["python3", os.path.join(here, "make_plot.py"), work], check=True)
        subprocess.run(["python3", os.path.join(here, "make_plot.py"), folder]
                       + (["--styled"] if kind != "solid lines" else []), check=True)
    load_before = open("/proc/loadavg").read().split()[:3]
    started = time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime())
    for _ in range(runs):
        for kind, folder in folders.items():
            kinds[kind].append(one_run(build, folder, count, cpus))
    load_after = open("/proc/loadavg").read().split()[:3]
    print("Measured %s on %d cores, quendal, quendal-feed and the X server pinned to cores %s; load "
          "average %s before and %s after the runs (1, 5, 15 minutes). %d runs of each kind, in turn, "
          "%d announcements each; medians with the quartiles in brackets." %
          (started, os.cpu_count(), cpus, " ".join(load_before), " ".join(load_after), runs, count))
    print()
    print("| lines | runs | redraws per second | quendal CPU ms per redraw | goal |")
    print("|---|---:|---:|---:|---|")
    goals = {"solid lines": 100.0, "default line styles": 40.0}
    for kind, results in kinds.items():
        q1, median, q3 = quartiles([r["rate"] for r in results])
        c1, cpu, c3 = quartiles([r["cpu"] for r in results])
        goal = goals[kind]
        print("| %s | %d | %.1f (%.1f .. %.1f) | %.1f (%.1f .. %.1f) | %.0f/s %s |" %
              (kind, len(results), median, q1, q3, cpu, c1, c3, goal, "met" if median >= goal else "**missed**"))


if __name__ == "__main__":
    main()
