#!/usr/bin/env python3
"""Runs a command and prints its wall time and peak resident memory (getrusage of the child)."""
import resource
import subprocess
import sys
import time

start = time.monotonic()
status = subprocess.call(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
wall = time.monotonic() - start
peak_kib = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
print(f"{wall:.3f} s  peak {peak_kib / 1024:.1f} MiB  exit {status}")
