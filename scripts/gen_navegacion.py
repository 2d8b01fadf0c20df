#!/usr/bin/env python3
"""Draws the guidance symbols of road routes and speaks their voice files.

Usage: gen_navegacion.py SYMBOLS.csv VOICES.csv SYMBOLS_FOLDER

SYMBOLS.csv (name, kind, angle, text) gives each symbol and the arrow it shows:
turn and lane arrows leave the centre at the angle (degrees, 0 ahead, positive to the
right), roundabout arrows leave the ring at the given exit, motorway arrows are drawn
on blue, flags mark the start and end, debug marks show their text. They are written
as 48 x 48 BMP members NAME.bmp of SYMBOLS_FOLDER/navigation.zip.

VOICES.csv (file, phrase) is spoken by espeak-ng into SYMBOLS_FOLDER/sounds/current/FILE
(mono WAV).
"""

import csv
import math
import pathlib
import shutil
import subprocess
import sys
import zipfile

from gen_simbolos import BLACK, KEY, WHITE, Picture, inside_polygon

N = 48
C = N / 2
ROAD, ARROW, BLUE, GREEN, RED = (150, 150, 150), (20, 20, 20), (30, 70, 200), (20, 150, 40), (210, 30, 30)


def rotated(pts, angle, cx=C, cy=C):
    a = math.radians(angle)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + x * ca - y * sa, cy + x * sa + y * ca) for x, y in pts]


def arrow_shape(length):
    """An arrow from the origin pointing up (screen y grows down)."""
    w, h = 3.5, 9
    return [(-w, 0), (-w, -length + h), (-h, -length + h), (0, -length), (h, -length + h), (w, -length + h),
            (w, 0)]


def polygon(p, pts, colour, edge=None):
    test = lambda x, y: inside_polygon(x, y, pts)
    p.fill(test, colour)
    if edge:
        p.outline(test, edge)


def text(p, t, colour, scale=2):
    width = len(t) * 4 * scale - scale
    x0 = int(C - width / 2)
    for i, ch in enumerate(t):
        p.glyph(ch, x0 + i * 4 * scale, int(C - 5 * scale / 2), colour, scale)


def symbol(kind, angle, label):
    p = Picture(N, N, WHITE)
    if kind == "motorway":
        p.fill(lambda x, y: 2 <= x <= N - 2 and 2 <= y <= N - 2, BLUE)
    if kind in ("turn", "lane", "motorway"):
        # The road arrived on, then the arrow into the new direction.
        polygon(p, [(C - 3.5, N - 3), (C - 3.5, C), (C + 3.5, C), (C + 3.5, N - 3)], ROAD)
        if kind == "lane":
            for dx in (-12, 12):
                p.fill(lambda x, y, dx=dx: abs(x - C - dx) < 1 and int(y) % 8 < 4, ROAD)
        polygon(p, rotated(arrow_shape(19), angle), WHITE if kind == "motorway" else ARROW, BLACK)
        if label:
            p.glyph(label[0], 3, 3, RED, 2)
            for i, ch in enumerate(label[1:]):
                p.glyph(ch, 11 + 8 * i, 3, RED, 2)
    elif kind == "roundabout":
        exit_angle = 90 - 45 * (int(angle) - 1)
        p.fill(lambda x, y: 8 ** 2 <= (x - C) ** 2 + (y - C) ** 2 <= 13 ** 2, ROAD)
        polygon(p, [(C - 3.5, N - 2), (C - 3.5, C + 12), (C + 3.5, C + 12), (C + 3.5, N - 2)], ROAD)
        ox, oy = C + 10 * math.sin(math.radians(exit_angle)), C - 10 * math.cos(math.radians(exit_angle))
        polygon(p, rotated(arrow_shape(13), exit_angle, ox, oy), ARROW, BLACK)
        text(p, label, RED, 2)
    elif kind == "flag":
        polygon(p, [(14, 6), (16, 6), (16, 42), (14, 42)], BLACK)
        polygon(p, [(16, 7), (38, 13), (16, 22)], GREEN if label == "S" else RED, BLACK)
    elif kind == "ferry":
        p.fill(lambda x, y: y > 32 + 3 * math.sin(x / 3), BLUE)
        polygon(p, [(8, 26), (40, 26), (34, 34), (14, 34)], ARROW)
        polygon(p, [(20, 14), (30, 14), (30, 26), (20, 26)], RED)
    else:
        p.fill(lambda x, y: (x - C) ** 2 + (y - C) ** 2 <= 20 ** 2, (230, 230, 230))
        text(p, label, BLACK, 2 if len(label) < 3 else 1)
    p.px[0][N - 1] = KEY
    return p


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    symbols, voices, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    out.mkdir(parents=True, exist_ok=True)
    with open(symbols, newline="") as f, zipfile.ZipFile(out / "navigation.zip", "w", zipfile.ZIP_DEFLATED) as z:
        for row in csv.DictReader(f):
            z.writestr(row["name"] + ".bmp", symbol(row["kind"], float(row["angle"]), row["text"]).bmp())
    speaker = shutil.which("espeak-ng")
    if not speaker:
        sys.exit("gen_navegacion.py: espeak-ng is missing (scripts/setup installs it)")
    sounds = out / "sounds" / "current"
    sounds.mkdir(parents=True, exist_ok=True)
    with open(voices, newline="") as f:
        for row in csv.DictReader(f):
            subprocess.run([speaker, "-v", "en", "-s", "150", "-w", str(sounds / row["file"]), row["phrase"]],
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    (sounds / "voces.stamp").write_text("")


if __name__ == "__main__":
    main()
