#!/usr/bin/env python3
"""Draws the pictures of the 2-D view options page as 24-bit BMP files.

Usage: gen_vista_2d.py OUT_FOLDER

Writes OUT_FOLDER/scrolls.bmp (a map view with its scroll bars),
OUT_FOLDER/arrowscrolls.bmp (the pan arrow at the border of a map view) and
OUT_FOLDER/hint2D.bmp (the hint box over an element of the map), 80 x 56 each.
"""

import pathlib
import sys

from gen_brujula import write_bmp

W, H = 80, 56
MAP, FRAME, BAR, THUMB = (236, 230, 200), (90, 90, 90), (210, 210, 210), (150, 150, 150)
ROAD, TRACK, HINT, TEXT = (200, 120, 60), (220, 30, 30), (255, 255, 225), (40, 40, 40)


def map_view():
    rows = [[MAP] * W for _ in range(H)]
    for x in range(W):
        y = int(12 + x * 0.4)
        for d in (0, 1):
            if 0 <= y + d < H:
                rows[y + d][x] = ROAD
    for x in range(W):
        rows[0][x] = rows[H - 1][x] = FRAME
    for y in range(H):
        rows[y][0] = rows[y][W - 1] = FRAME
    return rows


def fill(rows, x0, y0, x1, y1, colour):
    for y in range(y0, y1):
        for x in range(x0, x1):
            rows[y][x] = colour


def scrolls():
    rows = map_view()
    fill(rows, W - 8, 1, W - 1, H - 1, BAR)
    fill(rows, 1, H - 8, W - 1, H - 1, BAR)
    fill(rows, W - 7, 14, W - 2, 30, THUMB)
    fill(rows, 20, H - 7, 44, H - 2, THUMB)
    return rows


def arrowscrolls():
    rows = map_view()
    # An arrow pointing right at the right border.
    cx, cy = W - 10, H // 2
    for dx in range(12):
        half = dx // 2
        for dy in range(-half, half + 1):
            rows[cy + dy][cx - dx] = TEXT
    fill(rows, cx - 22, cy - 2, cx - 10, cy + 3, TEXT)
    return rows


def hint2d():
    rows = map_view()
    for x in range(10, 40):
        rows[36 - x // 4][x] = TRACK
    fill(rows, 30, 8, 72, 26, HINT)
    for x in range(30, 72):
        rows[8][x] = rows[25][x] = TEXT
    for y in range(8, 26):
        rows[y][30] = rows[y][71] = TEXT
    for line in (13, 19):
        fill(rows, 34, line, 64 if line == 13 else 56, line + 2, TEXT)
    return rows


def main():
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    write_bmp(out / "scrolls.bmp", scrolls())
    write_bmp(out / "arrowscrolls.bmp", arrowscrolls())
    write_bmp(out / "hint2D.bmp", hint2d())


if __name__ == "__main__":
    main()
