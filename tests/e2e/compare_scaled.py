#!/usr/bin/env python3
"""compare_scaled.py SMALL.bmp LARGE.bmp N: exit 0 when LARGE is SMALL with each pixel an N x N
block, pixel for pixel (24-bit bottom-up BMPs, as x_grab writes them); else names the first
difference."""
import sys

from bmp24 import read


def main():
    sw, sh, small = read(sys.argv[1])
    lw, lh, large = read(sys.argv[2])
    n = int(sys.argv[3])
    if (lw, lh) != (sw * n, sh * n):
        sys.exit(f"{lw}x{lh} is not {sw}x{sh} times {n}")
    for y in range(sh):
        row = small[y]
        wide = b"".join(row[i:i + 3] * n for i in range(0, len(row), 3))
        for k in range(n):
            if large[y * n + k] != wide:
                x = next(i for i in range(lw) if large[y * n + k][i * 3:i * 3 + 3] != wide[i * 3:i * 3 + 3])
                sys.exit(f"display pixel ({x}, {y * n + k}) differs from screen pixel ({x // n}, {y})")


main()
