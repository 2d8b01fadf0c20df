#!/usr/bin/env python3
"""Draws the pictures of the live data-field panel as 24-bit BMPs.

Usage: gen_simbolos_campos.py PROGRAM_FOLDER

Writes PROGRAM_FOLDER/symbols/internal/boat_wind.bmp, a sailing boat seen from
above with its bow up on pale water, under the wind lines of the boat-wind tile;
symbols/internal/satelites.bmp, the sky under the satellite plot: a disc of blue
that pales towards the horizon, white around it;
symbols/internal/fields16.bmp, the strip of the data-field icons: column i (16
pixels wide) is the picture of icon number i of the field catalogue, 1 to 26, on
magenta (column 0 blank);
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


# --- The 16-pixel data-field icons ---
ICON = 16
INK, RED, BLUE, GREEN, BROWN, GREY = (20, 20, 20), (210, 30, 30), (30, 80, 200), (40, 150, 40), (140, 90, 40), (130, 130, 130)


class Icon:
    def __init__(self):
        self.rows = [[CLEAR] * ICON for _ in range(ICON)]

    def px(self, x, y, c):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < ICON and 0 <= y < ICON:
            self.rows[y][x] = c

    def line(self, x0, y0, x1, y1, c):
        n = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(n + 1):
            t = i / n
            self.px(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, c)

    def poly(self, pts, c, closed=True):
        for a, b in zip(pts, pts[1:] + (pts[:1] if closed else [])):
            self.line(*a, *b, c)

    def fill(self, pts, c):
        # Even-odd fill of a polygon by pixel centres.
        for y in range(ICON):
            for x in range(ICON):
                inside, j = False, len(pts) - 1
                for i in range(len(pts)):
                    (xi, yi), (xj, yj) = pts[i], pts[j]
                    if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                        inside = not inside
                    j = i
                if inside:
                    self.rows[y][x] = c

    def box(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.px(x, y, c)

    def circle(self, cx, cy, r, c, fill=None):
        for y in range(ICON):
            for x in range(ICON):
                d = math.hypot(x - cx, y - cy)
                if fill and d < r - 0.5:
                    self.rows[y][x] = fill
                elif abs(d - r) < 0.55:
                    self.rows[y][x] = c

    def arrow(self, x0, y0, x1, y1, c, head=3):
        self.line(x0, y0, x1, y1, c)
        a = math.atan2(y1 - y0, x1 - x0)
        for s in (-0.6, 0.6):
            self.line(x1, y1, x1 - head * math.cos(a + s), y1 - head * math.sin(a + s), c)


def mountain(i, c):
    i.fill([(0, 14), (6, 4), (9, 8), (11, 6), (16, 14)], c)


def draw_icon(n):
    i = Icon()
    if n == 1:      # position: a target
        i.circle(7.5, 7.5, 5, RED)
        i.line(7.5, 0, 7.5, 15, INK)
        i.line(0, 7.5, 15, 7.5, INK)
    elif n == 2:    # date: a calendar leaf
        i.box(2, 3, 13, 14, (255, 255, 255))
        i.poly([(2, 3), (13, 3), (13, 14), (2, 14)], INK)
        i.box(2, 3, 13, 5, RED)
        for y in (8, 11):
            for x in (4, 7, 10):
                i.box(x, y, x + 1, y + 1, INK)
    elif n == 3:    # time: a clock
        i.circle(7.5, 7.5, 6.5, INK, (255, 255, 255))
        i.line(7.5, 7.5, 7.5, 3, INK)
        i.line(7.5, 7.5, 11, 9, INK)
    elif n == 4:    # altitude: a mountain under an up arrow
        mountain(i, GREY)
        i.arrow(13, 9, 13, 1, BLUE)
    elif n == 5:    # speed: a speedometer
        i.circle(7.5, 10, 7, INK)
        i.box(0, 11, 15, 15, CLEAR)
        i.line(7.5, 10, 12, 4, RED)
        i.box(7, 10, 8, 11, INK)
    elif n == 6:    # vertical speed: up and down arrows
        i.arrow(5, 14, 5, 1, GREEN)
        i.arrow(11, 1, 11, 14, RED)
    elif n == 7:    # air speed: an arrow through stream lines
        for y in (4, 11):
            i.line(1, y, 9, y, GREY)
        i.arrow(1, 7.5, 14, 7.5, BLUE)
    elif n == 8:    # ground altitude: the ground's profile
        mountain(i, BROWN)
        i.line(0, 15, 15, 15, INK)
    elif n == 9:    # colour index: a colour scale
        for x, c in zip(range(1, 15, 3), (BLUE, GREEN, (230, 200, 0), (240, 120, 0), RED)):
            i.box(x, 3, x + 2, 12, c)
    elif n == 10:   # distance value: a ruler
        i.box(0, 5, 15, 10, (240, 220, 120))
        i.poly([(0, 5), (15, 5), (15, 10), (0, 10)], INK)
        for x in range(2, 15, 3):
            i.line(x, 5, x, 7, INK)
    elif n == 11:   # wind speed: a wind sock
        i.line(1, 1, 1, 15, INK)
        i.fill([(1, 2), (14, 4), (14, 7), (1, 9)], RED)
        i.box(6, 2, 7, 8, (255, 255, 255))
        i.box(11, 3, 12, 7, (255, 255, 255))
    elif n == 12:   # wind direction: a feathered arrow
        i.arrow(2, 2, 13, 13, BLUE)
        i.line(2, 2, 2, 6, BLUE)
        i.line(2, 2, 6, 2, BLUE)
    elif n == 13:   # temperature: a thermometer
        i.box(6, 1, 9, 11, (255, 255, 255))
        i.poly([(6, 1), (9, 1), (9, 10), (6, 10)], INK)
        i.box(7, 5, 8, 11, RED)
        i.circle(7.5, 12.5, 2.5, INK, RED)
    elif n == 14:   # heading: a compass needle
        i.fill([(7.5, 0), (10.5, 7.5), (4.5, 7.5)], RED)
        i.fill([(4.5, 7.5), (10.5, 7.5), (7.5, 15)], GREY)
    elif n == 15:   # distance to reference: a line to a flag
        i.line(1, 13, 11, 13, INK)
        i.line(12, 2, 12, 14, INK)
        i.fill([(12, 2), (16, 4), (12, 6)], RED)
        i.box(0, 12, 2, 14, BLUE)
    elif n == 16:   # point number: a number sign
        for x in (5, 10):
            i.line(x, 1, x - 1, 14, INK)
        for y in (5, 10):
            i.line(1, y, 14, y, INK)
    elif n == 17:   # satellites: a satellite with its panels
        i.box(6, 6, 9, 9, GREY)
        i.box(0, 6, 4, 9, BLUE)
        i.box(11, 6, 15, 9, BLUE)
        i.line(7.5, 10, 7.5, 13, INK)
        i.line(5, 14, 10, 14, INK)
    elif n == 18:   # distance: a double arrow
        i.arrow(7.5, 7.5, 1, 7.5, INK)
        i.arrow(7.5, 7.5, 14, 7.5, INK)
        i.line(0, 3, 0, 12, INK)
        i.line(15, 3, 15, 12, INK)
    elif n == 19:   # GPS altitude: an up arrow over a satellite dish
        i.arrow(7.5, 14, 7.5, 1, BLUE)
        i.fill([(1, 11), (14, 11), (7.5, 15)], GREY)
    elif n == 20:   # tangential acceleration: a double arrow head
        i.line(1, 7.5, 14, 7.5, INK)
        for x in (10, 14):
            i.line(x, 7.5, x - 4, 3.5, RED)
            i.line(x, 7.5, x - 4, 11.5, RED)
    elif n == 21:   # bearing to reference: an arrow aimed at a point
        i.circle(12, 4, 2, RED, RED)
        i.arrow(2, 14, 10, 6, INK)
    elif n == 22:   # turn radius: an arc and its radius
        i.circle(3, 12, 10, BLUE)
        i.box(0, 13, 15, 15, CLEAR)
        i.arrow(3, 12, 11, 5, INK)
    elif n == 23:   # power: a lightning bolt
        i.fill([(9, 0), (3, 9), (7, 9), (5, 16), (12, 6), (8, 6), (11, 0)], (240, 190, 0))
    elif n == 24:   # height above ground: an arrow between a point and the ground
        i.box(0, 13, 15, 15, BROWN)
        i.arrow(7.5, 12, 7.5, 1, BLUE)
        i.line(4, 1, 11, 1, BLUE)
    elif n == 25:   # 3-D view: a cube
        i.poly([(2, 5), (10, 5), (10, 13), (2, 13)], INK)
        i.poly([(2, 5), (6, 1), (14, 1), (10, 5)], INK)
        i.poly([(10, 13), (14, 9), (14, 1)], INK, closed=False)
    elif n == 26:   # heart rate: a heart
        i.circle(4.5, 5, 3.5, RED, RED)
        i.circle(10.5, 5, 3.5, RED, RED)
        i.fill([(1, 6), (14, 6), (7.5, 14)], RED)
    return i.rows


def field_icons(count=26):
    strip = [[CLEAR] * (ICON * (count + 1)) for _ in range(ICON)]
    for n in range(1, count + 1):
        for y, row in enumerate(draw_icon(n)):
            strip[y][n * ICON:(n + 1) * ICON] = row
    return strip


def main():
    out = pathlib.Path(sys.argv[1])
    internal = out / "symbols" / "internal"
    internal.mkdir(parents=True, exist_ok=True)
    write_bmp(internal / "boat_wind.bmp", boat(120, 160))
    write_bmp(internal / "satelites.bmp", sky(128))
    write_bmp(internal / "fields16.bmp", field_icons())
    write_bmp(out / "left.bmp", arrow(48, True))
    write_bmp(out / "right.bmp", arrow(48, False))


if __name__ == "__main__":
    main()
