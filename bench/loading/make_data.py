#!/usr/bin/env python3
"""Writes the benchmark data files into a folder: an int16 recording, a complex128 spectrum,
an ASCII logger table (CRLF, header, comment lines) and a plain table of two columns."""
import array
import math
import os
import random
import sys

folder = sys.argv[1] if len(sys.argv) > 1 else "/tmp/quendal-bench"
os.makedirs(folder, exist_ok=True)

INT16_SAMPLES = 48_000_000
SPECTRUM_POINTS = 4_194_304
LOGGER_ROWS = 1_000_000
TWO_COLUMN_ROWS = 1_000_000

path = os.path.join(folder, "recording.i16")
if not os.path.exists(path):
    block = array.array("h", (int(12000 * math.sin(i * 0.001)) for i in range(1 << 20)))
    with open(path, "wb") as out:
        written = 0
        while written < INT16_SAMPLES:
            part = block[: min(len(block), INT16_SAMPLES - written)]
            part.tofile(out)
            written += len(part)

path = os.path.join(folder, "spectrum.c128")
if not os.path.exists(path):
    values = array.array("d")
    for i in range(SPECTRUM_POINTS):
        phase = i * 0.01
        magnitude = 1.0 + (i % 1000) * 0.001
        values.append(magnitude * math.cos(phase))
        values.append(magnitude * math.sin(phase))
    with open(path, "wb") as out:
        values.tofile(out)

path = os.path.join(folder, "logger.asc")
if not os.path.exists(path):
    rng = random.Random(4)
    with open(path, "w", newline="") as out:
        out.write("Datenlogger Kanal 1-5\r\nZeit Temp Druck Feuchte Wind Licht\r\n")
        for row in range(LOGGER_ROWS):
            if row % 10000 == 0:
                out.write("# Block %d\r\n" % (row // 10000))
            out.write("%.3f %.4f %.2f %.3f %.5e %d\r\n" % (
                row * 0.5, 20 + rng.random(), 1013 + rng.random() * 10, rng.random(), rng.random() * 1e3,
                rng.randrange(100000)))

path = os.path.join(folder, "two-columns.asc")
if not os.path.exists(path):
    # As the export benchmark's tables: x and y, "%.6g", one blank between.
    with open(path, "w") as out:
        for row in range(TWO_COLUMN_ROWS):
            out.write("%.6g %.6g\n" % (row * 0.001, math.sin(row * 0.001) + 0.1 * math.sin(row * 0.37)))
