#!/usr/bin/env python3
"""Draws the pictures of the live data-field panel as 24-bit BMPs.

Usage: gen_simbolos_campos.py PROGRAM_FOLDER

Writes PROGRAM_FOLDER/symbols/internal/boat_wind.bmp, a sailing boat seen from
above with its bow up on pale water, under the wind lines of the boat-wind tile;
symbols/internal/satelites.bmp, the sky under the satellite plot: a disc of blue
that pales towards the horizon, white around it;
and PROGRAM_FOLDER/left.bmp and right.bmp, the turn arrows of the thermal-centring
frame: a curved arrow turning left or right on magenta, the colour of the top-left
pixel that the program takes as transparent.
"""

import math
import pathlib
import sys

from gen_brujula import write_bmp

WATER, HULL, DECK, MAST, EDGE = (220, 236, 250), (250, 250, 245), (205, 170, 120), (90, 60, 30), (40, 40, 60)
CLEAR, ARROW, RIM = (255, 0, 255), (230, 40, 30), (120, 0, 0)


def boat(w, h):
    rows = [[WATER] * w for _ in range(h)]
    cx, top, bottom = (w - 1) / 2, h * 0.08, h * 0.92
    half = w * 0.22
    for y in range(h):
        if not top <= y <= bottom:
            continue
        t = (y - top) / (bottom - top)
        # A pointed bow that widens to the beam and narrows a little to the stern.
        width = half * (math.sin(min(t, 0.6) / 0.6 * math.pi / 2) if t < 0.6 else 1 - (t - 0.6) * 0.4)
        for x in range(w):
            d = abs(x - cx)
            if d <= width:
                rows[y][x] = EDGE if d > width - 1.5 else DECK if d < width * 0.55 and t > 0.25 else HULL
    # The mast and its boom along the keel line.
    my = int(top + (bottom - top) * 0.4)
    for y in range(my, int(top + (bottom - top) * 0.85)):
        rows[y][int(cx)] = MAST
    for dy in range(-2, 3):
        for dx in range(-2, 3):
            if dx * dx + dy * dy <= 4:
                rows[my + dy][int(cx) + dx] = MAST
    return rows


def arrow(size, left):
    rows = [[CLEAR] * size for _ in range(size)]
    c = (size - 1) / 2
    r_out, r_in = size * 0.38, size * 0.24
    # A three-quarter ring from the bottom round over the top, its head at the end.
    for y in range(size):
        for x in range(size):
            dx, dy = x - c, c - y
            d = math.hypot(dx, dy)
            a = math.degrees(math.atan2(dy, dx if left else -dx)) % 360
            if r_in <= d <= r_out and (a >= 300 or a <= 180):
                rows[y][x] = RIM if d < r_in + 1 or d > r_out - 1 else ARROW
    # The head: a triangle pointing down at the ring's end on the left (or right).
    tip_x = c - (r_in + r_out) / 2 if left else c + (r_in + r_out) / 2
    base_y, depth, wide = c + 1, size * 0.3, size * 0.18
    for y in range(size):
        t = (y - base_y) / depth
        if 0 <= t <= 1:
            for x in range(size):
                if abs(x - tip_x) <= wide * (1 - t):
                    rows[y][x] = ARROW
    return rows


def sky(size):
    rows = [[(255, 255, 255)] * size for _ in range(size)]
    c = (size - 1) / 2
    for y in range(size):
        for x in range(size):
            t = math.hypot(x - c, y - c) / c
            if t <= 1:
                rows[y][x] = tuple(int(a + (b - a) * t) for a, b in zip((190, 220, 255), (238, 246, 255)))
    return rows


def main():
    out = pathlib.Path(sys.argv[1])
    internal = out / "symbols" / "internal"
    internal.mkdir(parents=True, exist_ok=True)
    write_bmp(internal / "boat_wind.bmp", boat(120, 160))
    write_bmp(internal / "satelites.bmp", sky(128))
    write_bmp(out / "left.bmp", arrow(48, True))
    write_bmp(out / "right.bmp", arrow(48, False))


if __name__ == "__main__":
    main()
