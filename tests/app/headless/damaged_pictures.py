#!/usr/bin/env python3
"""Writes the damaged and unusual pictures of the start-up and new-game tests into a folder, one
file a case, and prints the table: NAME EXPECTED, EXPECTED being "plays" or "refused".
  damaged_pictures.py FOLDER"""
import os
import struct
import sys


def bmp(width=40, height=30, bits=24, colours=0, header=40, planes=1, table=None, rows=True, offset=None):
    """A BMP file: file header, information header of `header` bytes (its first 40 filled in),
    `table` colour entries (default: as many as `colours`), then the rows when `rows`."""
    entries = colours if table is None else table
    row = ((width * bits + 31) // 32) * 4 if 0 < width < 1 << 20 and 0 < bits < 64 else 0
    count = min(abs(height), 64) if rows else 0
    pixels = bytes((i * 37) & 255 for i in range(row * count))
    info = struct.pack("<IiiHHIIiiII", header & 0xFFFFFFFF, width, height, planes, bits, 0, len(pixels),
                       2835, 2835, colours, 0)
    if 40 < header <= 124:
        info += bytes(header - 40)
    palette = b"".join(struct.pack("<BBBB", i & 255, (2 * i) & 255, (3 * i) & 255, 0) for i in range(entries))
    start = 14 + len(info) + len(palette) if offset is None else offset
    body = info + palette + pixels
    return struct.pack("<HIHHI", 0x4D42, 14 + len(body), 0, 0, start) + body


CASES = [
    ("header_40", bmp(), "plays"),
    ("header_108", bmp(header=108), "plays"),
    ("header_124_8bit", bmp(bits=8, colours=256, header=124), "plays"),
    ("header_12", bmp(header=12), "refused"),
    ("header_0x10028", bmp(header=0x10028), "refused"),
    ("header_0xFFFFFFFF", bmp(header=0xFFFFFFFF), "refused"),
    ("height_INT_MIN", bmp(height=-(1 << 31)), "refused"),
    ("width_100000", bmp(width=100000, rows=False), "refused"),
    ("height_100000", bmp(height=100000, rows=False), "refused"),
    ("bits_0", bmp(bits=0, colours=2), "refused"),
    ("bits_7", bmp(bits=7, colours=2), "refused"),
    ("colours_1000", bmp(bits=8, colours=1000), "refused"),
    ("truncated", bmp()[:-100], "refused"),
    ("empty", b"", "refused"),
]


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, data, expected in CASES:
        with open(os.path.join(folder, name + ".bmp"), "wb") as f:
            f.write(data)
        print(name, expected)
    # A FIFO under a picture's name: opening it must neither block nor count as a picture.
    os.mkfifo(os.path.join(folder, "fifo.bmp"))
    print("fifo", "refused")


main()
