#!/usr/bin/env python3
"""Runs quendal's data monitor against quendal-feed and measures what a user watching it gets:
redraws per second while the producer announces new data as fast as the monitor takes it, and
quendal's resident memory over the run.

    measure.py BUILD_FOLDER WORK_FOLDER ANNOUNCEMENTS

WORK_FOLDER holds shared30.bpr and table.txt (make_plot.py). DISPLAY must name an X server.
Prints one line per figure; the raw samples go to WORK_FOLDER/samples.csv.
"""
import os
import signal
import statistics
import subprocess
import sys
import time


def resident_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def main():
    build, work, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
    # A namespace of its own for the shared block and the trigger: other runs may use the names.
    env = dict(os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config"),
               QUENDAL_OBJECT_NAMESPACE="monitorbench%d" % os.getpid())
    env.pop("PLPLOT_LIB", None)
    feed = subprocess.Popen(
        [os.path.join(build, "bin/quendal-feed"), "-t", "1", "-k", str(count), "-w", "60000", "-f", "table.txt"],
        cwd=work, env=env, stdout=subprocess.PIPE, text=True, bufsize=1)
    while "column(s)" not in feed.stdout.readline():
        pass
    quendal = subprocess.Popen(
        [os.path.join(build, "bin/quendal"), "shared30.bpr", "-dm", "-1", "-geom", "640x480+0+0"],
        cwd=work, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    samples = []  # (announcement, seconds, resident KiB, CPU seconds)
    for line in feed.stdout:
        if "acknowledged" in line:
            n = int(line.split("(")[1].split()[0])
            samples.append((n, time.monotonic(), resident_kib(quendal.pid), cpu_seconds(quendal.pid)))
    feed.wait()
    quendal.send_signal(signal.SIGTERM)
    quendal.wait(timeout=30)
    with open(os.path.join(work, "samples.csv"), "w") as out:
        out.write("announcement,seconds,resident_kib,cpu_seconds\n")
        for n, t, kib, cpu in samples:
            out.write("%d,%.6f,%d,%.2f\n" % (n, t - samples[0][1], kib, cpu))
    if feed.returncode != 0 or len(samples) < count:
        print("feed ended with %d after %d acknowledgements" % (feed.returncode, len(samples)))
        return 1
    # The first tenth is the warm-up: the window appears, caches fill.
    warm = samples[len(samples) // 10:]
    cycles = [(b[1] - a[1]) * 1000 for a, b in zip(warm, warm[1:])]
    seconds = warm[-1][1] - warm[0][1]
    resident = [kib for _, _, kib, _ in warm]
    cpu_ms = (warm[-1][3] - warm[0][3]) * 1000 / (len(warm) - 1)
    print("announcements: %d (measured from %d)" % (count, warm[0][0]))
    print("redraws per second: %.1f" % ((len(warm) - 1) / seconds))
    print("cycle ms: median %.1f, p90 %.1f, max %.1f" % (statistics.median(cycles),
                                                         sorted(cycles)[int(len(cycles) * 0.9)], max(cycles)))
    print("quendal CPU ms per redraw (all threads): %.1f" % cpu_ms)
    print("load average: %s" % open("/proc/loadavg").read().split()[0])
    print("resident KiB: first %d, last %d, min %d, max %d, spread %d" %
          (resident[0], resident[-1], min(resident), max(resident), max(resident) - min(resident)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
