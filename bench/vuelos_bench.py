#!/usr/bin/python3
"""Bench flights shaped like real long flights, made from the real flights of
../shared/testdata/flights: stretches of them (resampled to one fix a second, scaled,
turned towards the next corner of a course and joined end to end) with GPS noise on
every fix and a slow drift, 36,000 to 66,000 fixes in all. Courses: triangles, flat
or near FAI; out-and-returns; open distances (corners that never come back).

  bench/vuelos_bench.py OUT_DIR [COUNT]   writes COUNT flights (32) as bench-NN.igc
                                          and prints their paths"""

import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = os.path.join(HERE, "..", "..", "shared", "testdata", "flights")
NAMES = ("tri.igc", "flat-ffvl-26.37.igc", "marcourt.igc")
SHAPES = ("triangles", "out-and-return", "open")
R = 6371000.0


def read_igc(path):
    """Seconds, metres east and north of the first fix, and GPS altitude per B record."""
    fixes = []
    with open(path, encoding="latin-1") as f:
        for line in f:
            if not line.startswith("B") or len(line) < 35:
                continue
            t = int(line[1:3]) * 3600 + int(line[3:5]) * 60 + int(line[5:7])
            lat = int(line[7:9]) + int(line[9:14]) / 60000
            lat = -lat if line[14] == "S" else lat
            lon = int(line[15:18]) + int(line[18:23]) / 60000
            lon = -lon if line[23] == "W" else lon
            fixes.append((t, lat, lon, int(line[30:35])))
    t0, lat0, lon0, _ = fixes[0]
    k = math.cos(math.radians(lat0))
    return [(t - t0, math.radians(lon - lon0) * R * k, math.radians(lat - lat0) * R, a) for t, lat, lon, a in fixes]


def resample(fixes, speed):
    """One fix a second of the flight flown `speed` times as fast (linear between fixes)."""
    out, j = [], 0
    end = fixes[-1][0] / speed
    s = 0.0
    while s <= end:
        t = s * speed
        while j + 1 < len(fixes) - 1 and fixes[j + 1][0] < t:
            j += 1
        a, b = fixes[j], fixes[j + 1]
        f = 0.0 if b[0] == a[0] else min(1.0, max(0.0, (t - a[0]) / (b[0] - a[0])))
        out.append(tuple(a[i] + f * (b[i] - a[i]) for i in range(1, 4)))
        s += 1.0
    return out


def piece(flights, rng, heading):
    """A stretch of a real flight, from 0, 0, turned so that it heads for `heading`
    (radians from east) when it gets anywhere, else turned at random."""
    src = rng.choice(flights)
    n = rng.randint(min(len(src), 600), min(len(src), 3000))
    i = rng.randint(0, len(src) - n)
    pts = src[i:i + n]
    x0, y0, _ = pts[0]
    cx, cy = pts[-1][0] - x0, pts[-1][1] - y0
    turn = heading - math.atan2(cy, cx) if math.hypot(cx, cy) > 500 else rng.uniform(0, 2 * math.pi)
    scale = rng.uniform(0.8, 1.6)
    c, s = math.cos(turn) * scale, math.sin(turn) * scale
    return [((x - x0) * c - (y - y0) * s, (x - x0) * s + (y - y0) * c, a) for x, y, a in pts]


def corners(shape, rng):
    """The corners the flight flies in turn (metres east and north of take-off)."""
    if shape == "triangles":
        # Two to five laps of one triangle, flat or near FAI.
        a, b = rng.uniform(0, 2 * math.pi), rng.uniform(0.7, 1.4)
        la, lb = rng.uniform(20e3, 60e3), rng.uniform(15e3, 50e3)
        tri = [(0, 0), (la * math.cos(a), la * math.sin(a)), (lb * math.cos(a + b), lb * math.sin(a + b))]
        return [tri[k % 3] for k in range(1, 16)] + [(0, 0)]
    if shape == "out-and-return":
        a, la = rng.uniform(0, 2 * math.pi), rng.uniform(25e3, 80e3)
        far = (la * math.cos(a), la * math.sin(a))
        return [far, (0, 0)] * 8
    pts, h, x, y = [], rng.uniform(0, 2 * math.pi), 0.0, 0.0
    for _ in range(16):
        h += rng.uniform(-1.0, 1.0)
        d = rng.uniform(20e3, 60e3)
        x, y = x + d * math.cos(h), y + d * math.sin(h)
        pts.append((x, y))
    return pts


def flight(sources, shape, rng, target):
    """Fixes (x, y, altitude) of one bench flight of `target` fixes."""
    flights = [resample(s, rng.uniform(0.7, 1.0)) for s in sources.values() if len(s) > 1000]
    pts = [(0.0, 0.0, 1500.0)]
    route = corners(shape, rng)
    k = 0
    while len(pts) < target:
        x, y, _ = pts[-1]
        cx, cy = route[k % len(route)]
        if math.hypot(cx - x, cy - y) < 2000:
            k += 1
            continue
        p = piece(flights, rng, math.atan2(cy - y, cx - x))
        pts.extend((x + px, y + py, a) for px, py, a in p[1:])
    del pts[target:]
    # GPS noise of a few metres on each fix and a drift that wanders slowly.
    out, dx, dy = [], 0.0, 0.0
    for x, y, a in pts:
        dx = max(-60.0, min(60.0, dx + rng.gauss(0, 0.5)))
        dy = max(-60.0, min(60.0, dy + rng.gauss(0, 0.5)))
        out.append((x + dx + rng.gauss(0, 3), y + dy + rng.gauss(0, 3), a + rng.gauss(0, 2)))
    return out


def write(path, fixes, lat0, lon0):
    k = math.cos(math.radians(lat0))
    with open(path, "w", newline="") as f:
        f.write("AXZVBEN\r\nHFDTE020624\r\nHFPLTPILOTINCHARGE:Bench Pilot\r\nHFGTYGLIDERTYPE:Bench\r\n")
        for i, (x, y, a) in enumerate(fixes):
            t = 3 * 3600 + i
            lat = lat0 + math.degrees(y / R)
            lon = lon0 + math.degrees(x / (R * k))
            f.write("B%02d%02d%02d" % (t // 3600, t // 60 % 60, t % 60))
            for v, width, hemis in ((lat, 2, "NS"), (lon, 3, "EW")):
                m = round(abs(v) * 60000)
                f.write("%0*d%05d%s" % (width, m // 60000, m % 60000, hemis[v < 0]))
            alt = max(0, int(round(a)))
            f.write("A%05d%05d\r\n" % (alt, alt))


def write_all(folder, count=32):
    sources = {n: read_igc(os.path.join(SOURCES, n)) for n in NAMES}
    paths = []
    for k in range(count):
        rng = random.Random(1000 + k)
        shape = SHAPES[k % len(SHAPES)]
        fixes = flight(sources, shape, rng, rng.randint(36000, 66000))
        path = os.path.join(folder, "bench-%02d.igc" % k)
        write(path, fixes, rng.uniform(44.0, 47.0), rng.uniform(5.0, 8.0))
        paths.append(path)
    return paths


if __name__ == "__main__":
    print("\n".join(write_all(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 32)))
