"""zarvo-wpt proximity on a real flight: waypoints 30 m off every 100th fix and others
at least 600 m from the track (inside its extent). The hits must be exactly the near
waypoints (radius 0: 400 m), each with the nearest fix that great-circle distances
computed here give (ties within 0.1 m aside)."""

import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402

RUNNER = os.path.join(sys.argv[1], "zarvo-wpt")
FLIGHT = os.path.join(os.environ["ZARVO_TESTDATA"], "flights", "tri.igc")
R = 6371000.0


def fixes(path):
    out = []
    with open(path, encoding="latin-1") as f:
        for line in f:
            if not line.startswith("B") or len(line) < 35:
                continue
            lat = int(line[7:9]) + int(line[9:14]) / 60000.0
            if line[14] == "S":
                lat = -lat
            lon = int(line[15:18]) + int(line[18:23]) / 60000.0
            if line[23] == "W":
                lon = -lon
            out.append((lat, lon))
    return out


def distance(a, b):
    la1, lo1, la2, lo2 = map(math.radians, (a[0], a[1], b[0], b[1]))
    c = math.sin(la1) * math.sin(la2) + math.cos(la1) * math.cos(la2) * math.cos(lo2 - lo1)
    return math.acos(max(-1.0, min(1.0, c))) * R


def north(p, metres):
    return (p[0] + math.degrees(metres / R), p[1])


def main():
    track = fixes(FLIGHT)
    check(len(track) > 1000, f"fixes read: {len(track)}")
    lat0, lat1 = min(p[0] for p in track), max(p[0] for p in track)
    lon0, lon1 = min(p[1] for p in track), max(p[1] for p in track)
    # 30 m towards the middle latitude, so that every near waypoint lies inside the
    # track's extent (outside it no waypoint is ever listed).
    middle = (lat0 + lat1) / 2
    near = {f"N{i}": north(track[i], 30 if track[i][0] < middle else -30) for i in range(0, len(track), 100)}
    far = {}
    steps = 12
    for a in range(1, steps):
        for b in range(1, steps):
            p = (lat0 + (lat1 - lat0) * a / steps, lon0 + (lon1 - lon0) * b / steps)
            if min(distance(p, q) for q in track[::5]) > 700 and min(distance(p, q) for q in track) >= 600:
                far[f"F{a}_{b}"] = p
    check(len(far) > 5, f"far waypoints inside the extent: {len(far)}")
    with tempfile.TemporaryDirectory() as tmp:
        gpx = os.path.join(tmp, "points.gpx")
        with open(gpx, "w", encoding="utf-8") as f:
            f.write('<?xml version="1.0"?>\n<gpx version="1.1" creator="test">\n')
            for name, (lat, lon) in list(near.items()) + list(far.items()):
                f.write(f'<wpt lat="{lat:.9f}" lon="{lon:.9f}"><name>{name}</name></wpt>\n')
            f.write("</gpx>\n")
        p = subprocess.run([RUNNER, "proximity", "--tracks", FLIGHT, "--wpts", gpx], capture_output=True, text=True)
        check(p.returncode == 0, f"proximity: {p.returncode} {p.stderr}")
        hits = [line.split("\t") for line in p.stdout.splitlines()]
        names = [h[1] for h in hits]
        check(names == list(near), f"hits: {len(names)} {names[:5]}..., expected {len(near)} near waypoints in order")
        for track_name, name, index in hits:
            check(track_name == FLIGHT, f"track name {track_name}")
            if name not in near:
                continue
            w = near[name]
            best = min(distance(w, q) for q in track)
            got = distance(w, track[int(index)])
            check(got - best <= 0.1, f"{name}: fix {index} at {got:.2f} m, nearest {best:.2f} m")
    finish()


main()
