"""What the graph tests against matplotlib share: the runner, the two flights of
the test data, gpsbabel's fixes of a flight and the nearness of two pixel masks."""

import calendar
import csv
import math
import os
import subprocess
import sys

import numpy as np

RUNNER = os.path.join(sys.argv[1], "zarvo-graph")
TESTDATA = os.environ.get("ZARVO_TESTDATA", os.path.join(os.path.dirname(__file__), "../../../shared/testdata"))
FLIGHTS = [os.path.join(TESTDATA, "flights", f) for f in ("tri.igc", "flat-ffvl-26.37.igc")]


def run(args):
    p = subprocess.run([RUNNER] + args, capture_output=True, text=True)
    if p.returncode != 0:
        sys.exit(f"zarvo-graph {' '.join(args)} failed: {p.stderr}")
    return p.stdout.splitlines()


def gpsbabel(flight, tmp, speed=False):
    """The fixes of the first track (pressure altitudes): UTC seconds, position,
    altitude, speed in km/h (with speed) and the cumulative great-circle distance
    in km."""
    csv_path = os.path.join(tmp, "points.csv")
    cmd = ["gpsbabel", "-t", "-i", "igc", "-f", flight]
    if speed:
        cmd += ["-x", "track,speed"]
    subprocess.run(cmd + ["-o", "unicsv,utc=0", "-F", csv_path], check=True, capture_output=True)
    rows = []
    with open(csv_path) as f:
        for r in csv.DictReader(f):
            y, mo, d = (int(v) for v in r["Date"].split("/"))
            hh, mm, ss = r["Time"].split(":")
            t = calendar.timegm((y, mo, d, int(hh), int(mm), int(float(ss)), 0, 0, 0))
            if rows and t < rows[-1]["t"]:
                break  # the second track, of GNSS altitudes
            rows.append({"t": t, "lat": float(r["Latitude"]), "lon": float(r["Longitude"]),
                         "alt": float(r["Altitude"]), "speed": float(r.get("Speed", 0) or 0) * 3.6})
    d = 0.0
    for i, r in enumerate(rows):
        if i:
            a, b = rows[i - 1], r
            p1, p2 = math.radians(a["lat"]), math.radians(b["lat"])
            dl = math.radians(b["lon"] - a["lon"])
            h = math.sin((p2 - p1) / 2) ** 2 + math.cos(p1) * math.cos(p2) * math.sin(dl / 2) ** 2
            d += 2 * 6371.0 * math.asin(math.sqrt(min(1, h)))
        r["dist"] = d
    return rows


def near(a, b, radius=2):
    """Share of the pixels of a that lie within radius px of a pixel of b."""
    if a.sum() == 0:
        return 0.0
    grown = np.zeros_like(b)
    for dy in range(-radius, radius + 1):
        for dx in range(-radius, radius + 1):
            if dx * dx + dy * dy <= radius * radius:
                grown |= np.roll(np.roll(b, dy, 0), dx, 1)
    return float((a & grown).sum()) / float(a.sum())
