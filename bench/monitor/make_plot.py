#!/usr/bin/env python3
"""Writes the data monitor benchmark's plot and data into a folder:
shared30.bpr, a Cartesian parameter file of 30 graphs whose y values are all points of the shared
block's columns 1..30 (equidistant x), written at explicit offsets; and table.txt, 100,000 rows of
30 columns for quendal-feed (-f), one wave per column.

    make_plot.py FOLDER [ROWS] [--styled]

Solid lines, or with --styled the line styles a new plot gives its graphs by number (solid,
then the dashed and dotted styles in turn).
"""
import math
import os
import struct
import sys


def put(buffer, offset, fmt, value):
    struct.pack_into("<" + fmt, buffer, offset, value)


def coordinate_system():
    b = bytearray(520)
    put(b, 0, "f", 0.75)  # AXIS_RATIO
    put(b, 4, "h", 15)  # BACKGROUND_COLOUR
    put(b, 20, "i", 2)  # X_MINOR
    put(b, 36, "i", 2)  # Y_MINOR
    put(b, 40, "h", 1)  # GRID
    b[48:48 + 12] = b"shared30.bpr"
    put(b, 150, "h", 1)  # LEGEND_STYLE
    for offset in (176, 180, 184, 204, 208):
        put(b, offset, "f", 1.0)
    for offset in range(188, 204, 4):
        put(b, offset, "i", 2)  # fonts
    put(b, 212, "i", 4)
    put(b, 216, "i", 4)
    b[220:227] = b"X-Achse"
    b[320:327] = b"Y-Achse"
    b[420:427] = b"Monitor"
    return bytes(b)


# The line style a new graph gets by its number (0-based), as the program's defaults give it.
LINE_STYLE_BY_NUMBER = (1, 8, 2, 7, 3, 4, 5, 6)


def graph(column, styled):
    b = bytearray(1728)
    b[255:261] = b"shared"  # Y_FILE
    put(b, 512, "f", 1.0)  # Y_FACTOR
    put(b, 520, "i", column)  # Y_FIRST_RECORD: the shared block's column
    put(b, 524, "i", 0)  # POINT_COUNT: all of them
    put(b, 528, "i", 1)  # Y_FIRST_ELEMENT
    put(b, 1044, "f", 1.0)
    put(b, 1052, "i", 1)
    put(b, 1056, "i", 1)
    put(b, 1572, "f", 1.0)
    put(b, 1580, "i", 1)
    put(b, 1584, "i", 1)
    put(b, 1588, "i", 512)  # BLOCK_SIZE
    put(b, 1694, "h", 3)  # X_TYPE
    put(b, 1696, "h", 8)  # Y_TYPE: the shared block
    put(b, 1698, "h", 1)  # TRANSFORM
    put(b, 1700, "I", 0x00800000)  # X_START automatic
    put(b, 1704, "f", 100.0)
    put(b, 1710, "h", 4)  # ERROR_COLOUR
    put(b, 1712, "h", 1 + (column - 1) % 15)  # COLOUR
    put(b, 1716, "h", 1)  # STEP
    put(b, 1718, "h", 12)  # SYMBOL
    put(b, 1724, "h", LINE_STYLE_BY_NUMBER[(column - 1) % 8] if styled else 1)  # LINE_STYLE
    put(b, 1726, "h", 1)  # LINE_WIDTH
    return bytes(b)


def main():
    styled = "--styled" in sys.argv
    arguments = [a for a in sys.argv[1:] if a != "--styled"]
    folder = arguments[0]
    rows = int(arguments[1]) if len(arguments) > 1 else 100000
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "shared30.bpr"), "wb") as out:
        out.write(b"QUENDAL BIN-FILE" + coordinate_system() + b"".join(graph(c, styled) for c in range(1, 31)))
    table = os.path.join(folder, "table.txt")
    if os.path.exists(table) and sum(1 for _ in open(table)) == rows:
        return
    with open(table, "w") as out:
        for r in range(rows):
            t = r / rows
            out.write(" ".join("%.4f" % (c + math.sin(2 * math.pi * (3 + c) * t + c)) for c in range(30)))
            out.write("\n")


if __name__ == "__main__":
    main()
