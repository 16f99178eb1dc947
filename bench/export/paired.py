#!/usr/bin/env python3
"""Paired runs of two commands: A and B start in turn (A B A B ...) on the same pinned cores, and
the ratio A/B of wall times is taken pair by pair, so that a drift of the machine's speed during
the runs moves both sides of a pair alike. Wall time is read around the whole process (its start-up
included). Peak memory is the maximum resident size that GNU time reports for one more run of each
command: a process started from this script would count this script's own memory in its peak.

    paired.py [--runs N] [--warmup N] [--cpus 2,3] [--json FILE] -- A ARGS ... -- B ARGS ...

Prints one line of medians and quartiles with the load average and the core count; with --json also writes them, with every run, into FILE."""
import argparse
import json
import os
import statistics
import sys
import tempfile
import time


def run_once(argv):
    # posix_spawn, not fork: the cost of starting a process stays that of a small program.
    devnull = os.open(os.devnull, os.O_RDWR)
    actions = [(os.POSIX_SPAWN_DUP2, devnull, 0), (os.POSIX_SPAWN_DUP2, devnull, 1),
               (os.POSIX_SPAWN_DUP2, devnull, 2)]
    start = time.perf_counter()
    pid = os.posix_spawnp(argv[0], argv, os.environ, file_actions=actions)
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    os.close(devnull)
    return {"wall": wall, "cpu": usage.ru_utime + usage.ru_stime, "status": os.waitstatus_to_exitcode(status)}


def load_average():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def peak_kib(argv):
    with tempfile.NamedTemporaryFile("r") as report:
        run_once(["/usr/bin/time", "-f", "%M", "-o", report.name] + argv)
        return int(report.read().split()[-1])


def add_pairing_options(parser):
    """The options every paired benchmark takes: the cores, the JSON file and the two commands."""
    parser.add_argument("--cpus", default="")
    parser.add_argument("--json")
    parser.add_argument("commands", nargs=argparse.REMAINDER)


def two_commands(parser, words, shortest=1, usage="-- A ... -- B ..."):
    """The two commands of "-- A ... -- B ...", each at least `shortest` words long."""
    if words[:1] == ["--"]:
        words = words[1:]
    if "--" not in words:
        parser.error("two commands are needed: " + usage)
    split = words.index("--")
    a, b = words[:split], words[split + 1:]
    if len(a) < shortest or len(b) < shortest:
        parser.error("two commands are needed: " + usage)
    return a, b


def pin(cpus_text):
    """Pins this process, and so the commands it starts, to the cores of "2,3"; the set of them."""
    cpus = {int(c) for c in cpus_text.split(",") if c}
    if cpus:
        os.sched_setaffinity(0, cpus)
    return cpus


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--warmup", type=int, default=1)
    add_pairing_options(parser)
    options = parser.parse_args()
    a, b = two_commands(parser, options.commands)
    cpus = pin(options.cpus)

    load_before = load_average()
    for _ in range(options.warmup):
        run_once(a)
        run_once(b)
    runs_a, runs_b = [], []
    for _ in range(options.runs):
        runs_a.append(run_once(a))
        runs_b.append(run_once(b))
    failed = [r["status"] for r in runs_a + runs_b if r["status"] != 0]
    ratios = [ra["wall"] / rb["wall"] for ra, rb in zip(runs_a, runs_b)]
    quartiles = statistics.quantiles(ratios, n=4, method="inclusive")
    result = {
        "a": a, "b": b, "runs": options.runs, "cpus": sorted(cpus),
        "a_wall": statistics.median(r["wall"] for r in runs_a),
        "b_wall": statistics.median(r["wall"] for r in runs_b),
        "a_cpu": statistics.median(r["cpu"] for r in runs_a),
        "b_cpu": statistics.median(r["cpu"] for r in runs_b),
        "ratio": statistics.median(ratios), "ratio_min": min(ratios), "ratio_max": max(ratios),
        "ratio_q1": quartiles[0], "ratio_q3": quartiles[2],
        "load_before": load_before, "load_after": load_average(), "cores": os.cpu_count(),
        "a_peak_mib": peak_kib(a) / 1024,
        "b_peak_mib": peak_kib(b) / 1024,
        "failed": failed, "runs_a": runs_a, "runs_b": runs_b,
    }
    print("A %.4f s (cpu %.4f)  B %.4f s (cpu %.4f)  A/B median %.3f, quartiles %.3f .. %.3f (min %.3f, max %.3f)"
          "  peak A %.1f MiB  B %.1f MiB  %d pairs, %d cores, load %s -> %s%s" % (
              result["a_wall"], result["a_cpu"], result["b_wall"], result["b_cpu"], result["ratio"],
              result["ratio_q1"], result["ratio_q3"], result["ratio_min"], result["ratio_max"], result["a_peak_mib"],
              result["b_peak_mib"], options.runs, result["cores"], result["load_before"], result["load_after"],
              "  FAILED RUNS %s" % failed if failed else ""))
    if options.json:
        with open(options.json, "w") as out:
            json.dump(result, out, indent=1)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
