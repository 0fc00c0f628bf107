#!/usr/bin/env python3
"""compare_scaled.py SMALL.bmp LARGE.bmp N [ALLOWED]: exit 0 when LARGE is SMALL with each pixel an
N x N block, pixel for pixel (24-bit bottom-up BMPs, as x_grab writes them), but for at most ALLOWED
pixels of LARGE (a compositor draws its pointer into what it shows); else names the first difference
beyond those."""
import sys

from bmp24 import read


def main():
    sw, sh, small = read(sys.argv[1])
    lw, lh, large = read(sys.argv[2])
    n = int(sys.argv[3])
    allowed = int(sys.argv[4]) if len(sys.argv) > 4 else 0
    if (lw, lh) != (sw * n, sh * n):
        sys.exit(f"{lw}x{lh} is not {sw}x{sh} times {n}")
    for y in range(lh):
        row = small[y // n]
        wide = b"".join(row[i:i + 3] * n for i in range(0, len(row), 3))
        if large[y] == wide:
            continue
        for x in range(lw):
            if large[y][x * 3:x * 3 + 3] != wide[x * 3:x * 3 + 3]:
                allowed -= 1
                if allowed < 0:
                    sys.exit(f"display pixel ({x}, {y}) differs from screen pixel ({x // n}, {y // n})")


main()
