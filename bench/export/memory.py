#!/usr/bin/env python3
"""Peak memory of one command over growing tables: the command, with "{n}" replaced by each size in
turn, runs under GNU time on the pinned cores a few times, and the median of its maximum resident
sizes is kept. The line through the first two sizes is what linear growth gives for the last one;
the ratio of the measured peak to it is the figure.

    memory.py [--sizes 1e7,2e7,5e7] [--runs 3] [--cpus 2,3] [--json FILE] [--name NAME] -- COMMAND ...

Prints one line with the peaks, the linear figure, the load average and the core count."""
import argparse
import json
import os
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from paired import load_average, peak_kib, pin  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--sizes", default="1e7,2e7,5e7")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--cpus", default="")
    parser.add_argument("--json")
    parser.add_argument("--name", default="memory")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    command = options.command[1:] if options.command[:1] == ["--"] else options.command
    sizes = options.sizes.split(",")
    if not command or len(sizes) < 3:
        parser.error("a command and three sizes or more are needed")
    cpus = pin(options.cpus)
    load_before = load_average()
    peaks = {}
    for size in sizes:
        argv = [word.replace("{n}", size) for word in command]
        peaks[size] = statistics.median(peak_kib(argv) / 1024 for _ in range(options.runs))
    (n0, p0), (n1, p1) = [(float(s), peaks[s]) for s in sizes[:2]]
    last = sizes[-1]
    linear = p0 + (p1 - p0) * (float(last) - n0) / (n1 - n0)
    result = {"name": options.name, "command": command, "sizes": sizes, "peak_mib": peaks, "linear_mib": linear,
              "ratio": peaks[last] / linear, "runs": options.runs, "cpus": sorted(cpus), "cores": os.cpu_count(),
              "load_before": load_before, "load_after": load_average()}
    print("%s: peak %s MiB; linear through %s and %s gives %.1f MiB at %s: %.3f of it; %d cores, load %s -> %s" % (
        options.name, ", ".join("%s %.1f" % (s, peaks[s]) for s in sizes), sizes[0], sizes[1], linear, last,
        result["ratio"], result["cores"], result["load_before"], result["load_after"]))
    if options.json:
        with open(options.json, "w") as out:
            json.dump(result, out, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
