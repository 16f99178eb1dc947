#!/usr/bin/env python3
"""Writes the measured table of the export benchmark into RESULTS.md, between the lines
"<!-- measured -->" and "<!-- end measured -->"; the rest of the file stays as it is.

    results_table.py RESULTS.md RESULTS_FOLDER CPUS LOAD_BEFORE LOAD_AFTER [PEER]

PEER names the second program of the pairs in the table's heads (gnuplot unless given)."""
import datetime
import glob
import json
import os
import platform
import sys

ORDER = ["ascii-1e4-ppm", "ascii-1e4-eps", "ascii-1e5-ppm", "ascii-1e5-eps", "ascii-1e6-ppm", "ascii-1e6-eps",
         "ascii-1e7-ppm", "ascii-1e7-eps", "pixels-640x480", "pixels-1280x960", "pixels-2560x1920",
         "pixels-5120x3840", "binary-ppm", "binary-eps"]


def cpu_model():
    with open("/proc/cpuinfo") as info:
        for line in info:
            if line.startswith("model name"):
                return line.split(":", 1)[1].strip()
    return platform.processor()


def write_measured(results_md, table):
    """Puts the table between the markers of RESULTS.md (or adds them at its end) and prints it."""
    with open(results_md) as f:
        text = f.read()
    begin, end = "<!-- measured -->", "<!-- end measured -->"
    if begin in text and end in text:
        text = text[:text.index(begin) + len(begin)] + "\n" + table + "\n" + text[text.index(end):]
    else:
        text += "\n%s\n%s\n%s\n" % (begin, table, end)
    with open(results_md, "w") as f:
        f.write(text)
    print(table)


def main():
    results_md, folder, cpus, load_before, load_after = sys.argv[1:6]
    peer = sys.argv[6] if len(sys.argv) > 6 else "gnuplot"
    rows = []
    names = [os.path.basename(p)[:-5] for p in glob.glob(os.path.join(folder, "*.json"))]
    for name in sorted(names, key=lambda n: ORDER.index(n) if n in ORDER else len(ORDER)):
        with open(os.path.join(folder, name + ".json")) as f:
            r = json.load(f)
        with open(os.path.join(folder, name + ".goal")) as f:
            goal = float(f.read())
        verdict = "met" if r["ratio"] <= goal else "**missed**"
        rows.append("| %s | %d | %.1f | %.1f | **%.3f** (%.3f .. %.3f) | %.3f .. %.3f | %.2f %s | %.1f | %.1f | %.1f | %.1f "
                    "| %s |" % (name, r["runs"], 1000 * r["a_wall"], 1000 * r["b_wall"], r["ratio"], r["ratio_q1"],
                                r["ratio_q3"], r["ratio_min"], r["ratio_max"], goal, verdict, 1000 * r["a_cpu"],
                                1000 * r["b_cpu"], r["a_peak_mib"], r["b_peak_mib"], r["load_before"].split()[0]))
    memory = []
    for path in sorted(glob.glob(os.path.join(folder, "*.mem"))):
        with open(path) as f:
            m = json.load(f)
        memory.append("| %s | %s | %.1f | %.3f %s | %s |" % (
            m["name"], " / ".join("%.1f" % m["peak_mib"][s] for s in m["sizes"]), m["linear_mib"], m["ratio"],
            "met" if m["ratio"] <= 1.05 else "**missed**", m["load_before"].split()[0]))
    started = os.path.join(folder, "started")
    if os.path.exists(started):
        with open(started) as f:
            now = f.read().strip()
    else:
        now = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    table = "\n".join([
        "Measured %s on %d cores (%s), both programs pinned to cores %s; load average %s before "
        "and %s after the runs (1, 5, 15 minutes). Times are medians of the pairs: wall time of the "
        "whole process, and its processor time (user and system); the ratio is the median of the pairs' "
        "ratios with its quartiles, then the smallest and largest; load is the 1-minute load average "
        "when the case started." % (now, os.cpu_count(), cpu_model(), cpus,
                                                                       load_before, load_after),
        "",
        "| case | pairs | quendal ms | {0} ms | quendal / {0} (quartiles) | min .. max | goal "
        "| quendal cpu ms | {0} cpu ms | peak MiB quendal | peak MiB {0} | load |".format(peer),
        "|---|---:|---:|---:|---:|---:|---|---:|---:|---:|---:|---:|",
    ] + rows + ([
        "",
        "Peak memory of the ASCII exports (GNU time's maximum resident size, median of 3 runs) at "
        "10^7 / 2 x 10^7 / 5 x 10^7 points, against the line through the first two (goal: at most 1.05):",
        "",
        "| export | peak MiB | linear MiB at 5 x 10^7 | measured / linear | load |",
        "|---|---:|---:|---:|---:|",
    ] + memory if memory else []))
    write_measured(results_md, table)


if __name__ == "__main__":
    main()
