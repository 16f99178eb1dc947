#!/usr/bin/env python3
"""Paired screen starts: two commands start in turn (A B A B ...) on the same pinned cores, each
timed by map_wait from its start until its window is mapped; the ratio A/B is taken pair by pair,
so that a change of the machine's speed during the runs moves both sides of a pair alike.

    paired_start.py --map-wait PROGRAM [--pairs N] [--warmup N] [--cpus 2,3] [--json FILE]
                    -- PATTERN_A COMMAND_A ... -- PATTERN_B COMMAND_B ...

Prints the medians and quartiles; with --json also writes them, with every run, into FILE."""
import argparse
import json
import os
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "export"))
from paired import add_pairing_options, pin, two_commands  # noqa: E402  the export benchmark's, the same command line


def start_once(map_wait, pattern, argv):
    done = subprocess.run([map_wait, pattern, "60"] + argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          text=True)
    if done.returncode != 0:
        return None, done.stderr.strip()
    return float(done.stdout.split()[-1]), ""


def quartiles(values):
    q = statistics.quantiles(values, n=4, method="inclusive")
    return {"q1": q[0], "median": q[1], "q3": q[2], "min": min(values), "max": max(values)}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--map-wait", required=True)
    parser.add_argument("--pairs", type=int, default=15)
    parser.add_argument("--warmup", type=int, default=2)
    add_pairing_options(parser)
    options = parser.parse_args()
    a, b = two_commands(parser, options.commands, 2, "-- PATTERN_A A ... -- PATTERN_B B ...")
    cpus = pin(options.cpus)  # map_wait and the programs inherit the cores

    failures = []
    for _ in range(options.warmup):
        start_once(options.map_wait, a[0], a[1:])
        start_once(options.map_wait, b[0], b[1:])
    runs_a, runs_b = [], []
    while len(runs_a) < options.pairs and len(failures) < options.pairs:
        ta, why_a = start_once(options.map_wait, a[0], a[1:])
        tb, why_b = start_once(options.map_wait, b[0], b[1:])
        if ta is None or tb is None:
            failures.append(why_a or why_b)
            continue
        runs_a.append(ta)
        runs_b.append(tb)
    if len(runs_a) < options.pairs:
        print("too many failed starts: %s" % failures[-1], file=sys.stderr)
        return 1
    ratios = [x / y for x, y in zip(runs_a, runs_b)]
    result = {"a": a, "b": b, "pairs": options.pairs, "cpus": sorted(cpus), "a_ms": quartiles(runs_a),
              "b_ms": quartiles(runs_b), "ratio": quartiles(ratios), "failures": failures, "runs_a": runs_a,
              "runs_b": runs_b}
    print("A %.1f ms (%.1f .. %.1f)  B %.1f ms (%.1f .. %.1f)  A/B %.2f (quartiles %.2f .. %.2f)%s" % (
        result["a_ms"]["median"], result["a_ms"]["q1"], result["a_ms"]["q3"], result["b_ms"]["median"],
        result["b_ms"]["q1"], result["b_ms"]["q3"], result["ratio"]["median"], result["ratio"]["q1"],
        result["ratio"]["q3"], "  (%d failed pairs repeated)" % len(failures) if failures else ""))
    if options.json:
        with open(options.json, "w") as out:
            json.dump(result, out, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
