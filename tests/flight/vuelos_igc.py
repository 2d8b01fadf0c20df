"""Generated flights as IGC files and the peer contest scorer igc-xc-score 1.8.0 beside
zarvo-score on them, for the comparison test and the benchmark.

Each flight flies its corners at 10 m/s with a fix every `paso` seconds, wobbling up
to 150 m off its line and now and then turning a thermal of 60 m radius (a fixed
pseudo-random walk per flight)."""

import json
import math
import os
import random
import subprocess
import tempfile

PEER = "/usr/local/lib/zarvo-peers/node_modules/.bin/igc-xc-score"

# name: corners (km east, km north of 45.5 N 6.5 E), seconds between fixes, seed.
# The closed courses take off inside and fly back past their first corner before
# landing, except the wide one, which ends 4 km short of its start (more than the
# 3 km of the French cup, less than 5 % of its course).
FLIGHTS = {
    "gen-straight": ([(0, 0), (9, 4), (21, 6), (33, 12), (36, 20)], 1, 1),
    "gen-flat": ([(6, 2), (0, 0), (12, 1), (15, 7), (-0.3, -0.2), (5, 2.5)], 1, 2),
    "gen-fai": ([(4, 2), (0, 0), (9, -1), (5, 7), (-0.2, -0.3), (4.5, 1.5)], 1, 3),
    "gen-out-return": ([(5, 2), (0, 0), (14, 5), (-0.3, -0.2), (6, 1.8)], 1, 4),
    "gen-wide-gap": ([(0, 0), (45, 5), (25, 40), (2.12, 3.39)], 3, 5),
    "gen-wander": (None, 2, 6),
}


def track(corners, paso, seed):
    """Positions (lat, lon) in degrees and the seconds of the fixes."""
    rng = random.Random(seed)
    if corners is None:
        corners, x, y, h = [(0, 0)], 0.0, 0.0, 0.0
        for _ in range(9):
            h += rng.uniform(-2.0, 2.0)
            x, y = x + 5 * math.sin(h), y + 5 * math.cos(h)
            corners.append((x, y))
    pts, t, wob, giro = [], 0, 0.0, 0
    for (x0, y0), (x1, y1) in zip(corners, corners[1:]):
        largo = math.hypot(x1 - x0, y1 - y0) * 1000
        n = max(1, int(largo / (10 * paso)))
        for i in range(n):
            f = i / n
            wob = max(-0.15, min(0.15, wob + rng.uniform(-0.02, 0.02)))
            x = x0 + f * (x1 - x0) - wob * (y1 - y0) * 1000 / largo
            y = y0 + f * (y1 - y0) + wob * (x1 - x0) * 1000 / largo
            if giro == 0 and rng.random() < 0.002 * paso:
                giro = int(120 / paso)
            if giro:
                a = giro * paso * 2 * math.pi / 40
                x, y, giro = x + 0.06 * math.cos(a), y + 0.06 * math.sin(a), giro - 1
            pts.append((45.5 + y / 111.2, 6.5 + x / (111.2 * math.cos(math.radians(45.5)))))
    pts.append((45.5 + corners[-1][1] / 111.2, 6.5 + corners[-1][0] / (111.2 * math.cos(math.radians(45.5)))))
    return pts


def write_igc(path, name):
    corners, paso, seed = FLIGHTS[name]
    with open(path, "w") as f:
        f.write("AXZVGEN\r\nHFDTE010524\r\nHFPLTPILOTINCHARGE:Test Pilot\r\n")
        for i, (lat, lon) in enumerate(track(corners, paso, seed)):
            t = 10 * 3600 + i * paso
            f.write("B%02d%02d%02d" % (t // 3600, t // 60 % 60, t % 60))
            for v, width, hemis in ((lat, 2, "NS"), (lon, 3, "EW")):
                m = round(abs(v) * 60000)
                f.write("%0*d%05d%s" % (width, m // 60000, m % 60000, hemis[v < 0]))
            f.write("A0150001500\r\n")


def write_all(folder, names=FLIGHTS):
    paths = []
    for name in names:
        paths.append(os.path.join(folder, name + ".igc"))
        write_igc(paths[-1], name)
    return paths


def r10(km):
    """Kilometres rounded to 10 m, as the peer rounds its legs."""
    return round(km + 1e-9, 2)


def peer(flight, scoring):
    """The peer's best route: type, turnpoint and closing fix indices, legs (km)."""
    with tempfile.TemporaryDirectory() as d:
        out = os.path.join(d, "s.json")
        subprocess.run([PEER, flight, f"scoring={scoring}", "hp=true", "trim=false", "quiet=true", f"out={out}"],
                       check=True, capture_output=True)
        data = json.load(open(out))
    p = {"type": data["properties"]["type"], "score": data["properties"]["score"], "legs": [], "tp": []}
    for f in data["features"]:
        q = f["properties"]
        if q["id"] == "closing":
            p["closing"] = q["d"]
        elif "d" in q:
            p["legs"].append(q["d"])
        elif q["id"].startswith("tp"):
            p["tp"].append(q["r"])
        elif q["id"] in ("cp_in", "cp_out", "ep_start", "ep_finish"):
            p[q["id"]] = q["r"]
    return p


def ours(runner, flight, kind, rule, *extra):
    """Our route of a kind: legs, closing and scored distance (km), points, fix indices."""
    out = subprocess.run([runner, "route", flight, "--kind", str(kind), "--rule", str(rule), "--metric", "wgs84",
                          *extra], capture_output=True, text=True, check=True).stdout.split("\n")
    o = {"legs": [], "tp": []}
    for line in out:
        w = line.split()
        if w[:1] == ["leg"]:
            o["legs"].append(float(w[1]))
        elif w[:1] == ["tp"]:
            o["tp"].append(int(w[2]))
        elif w[:1] and w[0] in ("closing", "scored", "points", "course"):
            o[w[0]] = float(w[1])
    return o
