#!/usr/bin/env python3
"""Draws the compass rose images of the program folder as 24-bit BMP files.

Usage: gen_brujula.py OUT_FOLDER

Writes OUT_FOLDER/brujula.bmp (64 x 64) and OUT_FOLDER/brujula128.bmp (128 x 128):
a north-up rose with a red north point, on magenta, the key colour that the
program takes from the top-right pixel as transparent; and OUT_FOLDER/relojtierra.bmp
(32 x 32), the clock that the magnifier shows while its picture is drawn.
"""

import math
import pathlib
import struct
import sys

KEY = (255, 0, 255)


def inside(p, tri):
    (x, y), ((ax, ay), (bx, by), (cx, cy)) = p, tri
    d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by)
    d2 = (x - cx) * (by - cy) - (bx - cx) * (y - cy)
    d3 = (x - ax) * (cy - ay) - (cx - ax) * (y - ay)
    neg = d1 < 0 or d2 < 0 or d3 < 0
    pos = d1 > 0 or d2 > 0 or d3 > 0
    return not (neg and pos)


def rose(size):
    """Rows from the top, each a list of (r, g, b)."""
    c = (size - 1) / 2
    ring_r, ring_w = size * 0.45, max(1.5, size / 40)
    long_r, short_r, half_w = size * 0.43, size * 0.24, size * 0.09
    # Each point as two triangles from the centre: (left half colour, right half colour).
    points = []
    for angle, length, left, right in (
        (0, long_r, (220, 30, 30), (130, 0, 0)),
        (180, long_r, (250, 250, 250), (160, 160, 160)),
        (90, short_r, (40, 40, 40), (200, 200, 200)),
        (270, short_r, (40, 40, 40), (200, 200, 200)),
    ):
        a = math.radians(angle)
        tip = (c + length * math.sin(a), c - length * math.cos(a))
        side = (math.cos(a) * half_w, math.sin(a) * half_w)
        l = (c - side[0], c - side[1])
        r = (c + side[0], c + side[1])
        points.append(((c, c), tip, l, left))
        points.append(((c, c), tip, r, right))
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            p = (x, y)
            colour = KEY
            if abs(math.hypot(x - c, y - c) - ring_r) <= ring_w / 2:
                colour = (60, 60, 60)
            for centre, tip, corner, col in points:
                if inside(p, (centre, tip, corner)):
                    colour = col
            row.append(colour)
        rows.append(row)
    return rows


def clock(size):
    """A round blue-green face with two black hands at ten past ten."""
    c = (size - 1) / 2
    r = size * 0.46
    rows = []
    hands = [(math.radians(a), l) for a, l in ((-60, r * 0.55), (60, r * 0.8))]
    for y in range(size):
        row = []
        for x in range(size):
            d = math.hypot(x - c, y - c)
            colour = KEY
            if d <= r:
                colour = (40, 120, 200) if d > r - 2 else (120, 200, 140)
                for a, length in hands:
                    # Distance to the hand's segment from the centre.
                    hx, hy = math.sin(a), -math.cos(a)
                    t = max(0.0, min(length, (x - c) * hx + (y - c) * hy))
                    if math.hypot(x - c - t * hx, y - c - t * hy) <= 1.2:
                        colour = (0, 0, 0)
            row.append(colour)
        rows.append(row)
    return rows


def write_bmp(path, rows):
    h, w = len(rows), len(rows[0])
    stride = (w * 3 + 3) // 4 * 4
    data = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += bytes(stride - len(line))
        data += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 0, 0, 0, 0)
    path.write_bytes(header + info + data)


def main():
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    write_bmp(out / "brujula.bmp", rose(64))
    write_bmp(out / "brujula128.bmp", rose(128))
    write_bmp(out / "relojtierra.bmp", clock(32))


if __name__ == "__main__":
    main()
