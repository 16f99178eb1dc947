#!/usr/bin/env python3
"""Writes the measured table of the screen-start benchmark into RESULTS.md, between the lines
"<!-- measured -->" and "<!-- end measured -->"; the rest of the file stays as it is.

    results_table.py RESULTS.md RESULTS_FOLDER CPUS SERVER_CPU LOAD_BEFORE LOAD_AFTER"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "export"))
from results_table import cpu_model, write_measured  # noqa: E402  the export benchmark's

GOAL = 1.2


def main():
    results_md, folder, cpus, server_cpu, load_before, load_after = sys.argv[1:7]
    rows = []
    for desktop, label in (("bare", "no window manager"), ("openbox", "openbox")):
        path = os.path.join(folder, desktop + ".json")
        if not os.path.exists(path):
            continue
        with open(path) as f:
            r = json.load(f)
        a, b, q = r["a_ms"], r["b_ms"], r["ratio"]
        rows.append("| %s | %d | %.1f (%.1f .. %.1f) | %.1f (%.1f .. %.1f) | %.2f (%.2f .. %.2f) | %.1f %s |" % (
            label, r["pairs"], a["median"], a["q1"], a["q3"], b["median"], b["q1"], b["q3"], q["median"], q["q1"],
            q["q3"], GOAL, "met" if q["median"] <= GOAL else "**missed**"))
    with open(os.path.join(folder, "started")) as f:
        started = f.read().strip()
    table = "\n".join([
        "Measured %s on %d cores (%s): both programs pinned to cores %s, the X server and the window "
        "manager to core %s; load average %s before and %s after the runs (1, 5, 15 minutes). Medians "
        "with the quartiles in brackets; the ratio is taken pair by pair." % (
            started, os.cpu_count(), cpu_model(), cpus, server_cpu, load_before, load_after),
        "",
        "| desktop | pairs | quendal ms | gnuplot x11 ms | quendal / gnuplot | goal |",
        "|---|---:|---:|---:|---:|---|",
    ] + rows)
    write_measured(results_md, table)


if __name__ == "__main__":
    main()
