"""The marks of zarvo-wpt draw side by side with PROJ (cs2cs): 50 random waypoints in
a UTM view are drawn within 1.5 pixels of where PROJ puts them, relative to a
waypoint at the view's centre; the ones outside the view are not drawn."""

import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-wpt")
TOLERANCE = 1.5

# (view projection, PROJ zone, centre lon, centre lat, metres per pixel, width, height)
VIEWS = [
    ("UTM31N", "+zone=31", 2.0, 41.5, 20, 800, 600),
    ("UTM19S", "+zone=19 +south", -70.5, -33.4, 50, 600, 600),
]


def cs2cs(zone, points):
    text = "".join(f"{lon:.9f} {lat:.9f}\n" for lon, lat in points)
    out = subprocess.run(["cs2cs", "-f", "%.6f", "+proj=latlong", "+datum=WGS84", "+to", "+proj=utm", *zone.split(),
                          "+datum=WGS84"], input=text, capture_output=True, text=True, check=True).stdout
    return [tuple(float(v) for v in line.split()[:2]) for line in out.splitlines()]


def check_view(view, rng, tmp):
    name, zone, lon, lat, mpp, w, h = view
    label = f"{name} at {lon},{lat}"
    # 50 waypoints over an area a little larger than the view, some outside it.
    dlon = w * mpp / 80000.0
    dlat = h * mpp / 110000.0
    points = [(lon, lat)] + [(lon + rng.uniform(-0.6, 0.6) * dlon, lat + rng.uniform(-0.6, 0.6) * dlat)
                             for _ in range(50)]
    gpx = os.path.join(tmp, "marks.gpx")
    with open(gpx, "w") as f:
        f.write('<gpx version="1.1" xmlns="http://www.topografix.com/GPX/1/1">\n')
        for i, (a, b) in enumerate(points):
            f.write(f'<wpt lat="{b:.9f}" lon="{a:.9f}"><name>P{i}</name></wpt>\n')
        f.write("</gpx>\n")
    out = subprocess.run([RUNNER, "draw", gpx, "--proj", name, "--center", f"{lon},{lat}", "--mpp", str(mpp),
                          "--size", f"{w}x{h}", "--dump", os.path.join(tmp, "marks.png")],
                         capture_output=True, text=True, check=True).stdout
    drawn = {n: (int(x), int(y)) for n, x, y in (line.split() for line in out.splitlines())}
    check("P0" in drawn, f"{label}: the centre waypoint is drawn")
    if "P0" not in drawn:
        return
    utm = cs2cs(zone, points)
    (xc, yc), (pc, qc) = utm[0], drawn["P0"]
    inside = 0
    for i, (x, y) in enumerate(utm[1:], 1):
        px, py = pc + (x - xc) / mpp, qc - (y - yc) / mpp
        visible = 0 <= px < w and 0 <= py < h
        key = f"P{i}"
        if key in drawn:
            gx, gy = drawn[key]
            check(abs(gx - px) <= TOLERANCE and abs(gy - py) <= TOLERANCE,
                  f"{label}: {key} drawn at {gx},{gy}, PROJ puts it at {px:.2f},{py:.2f}")
            inside += 1
        elif visible and 1 < px < w - 1 and 1 < py < h - 1:
            check(False, f"{label}: {key} at {px:.2f},{py:.2f} inside the view is not drawn")
    check(inside >= 20, f"{label}: {inside} of 50 waypoints drawn")


def main():
    rng = random.Random(3)
    with tempfile.TemporaryDirectory() as tmp:
        for view in VIEWS:
            check_view(view, rng, tmp)
    finish()


main()
