#!/usr/bin/env python3
"""Draws the mark of modifiable fields of the property grid as a 24-bit BMP.

Usage: gen_modif.py OUT_FOLDER

Writes OUT_FOLDER/modif.bmp: a small pencil, 9 x 9 pixels, on magenta, the colour
of its bottom-right corner that the program takes as transparent.
"""

import pathlib
import sys

from gen_brujula import write_bmp

N = 9
CLEAR, WOOD, LEAD, EDGE = (255, 0, 255), (240, 170, 40), (60, 60, 60), (120, 70, 0)


def pencil():
    rows = [[CLEAR] * N for _ in range(N)]
    # The pencil runs from the top right down to its point at the bottom left.
    for i in range(1, N - 2):
        x, y = N - 1 - i, i - 1
        rows[y][x] = EDGE
        if y + 1 < N:
            rows[y + 1][x] = WOOD
        if x - 1 >= 0 and y + 1 < N:
            rows[y + 1][x - 1] = EDGE
    rows[N - 3][1] = LEAD
    rows[N - 2][0] = LEAD
    return rows


def main():
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    write_bmp(out / "modif.bmp", pencil())


if __name__ == "__main__":
    main()
