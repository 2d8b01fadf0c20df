"""zarvo-view blank against PROJ (cs2cs).

The blank chart over a rectangle is Mercator on WGS 84 (Lat/Long near the poles):
every track point's pixel must be the linear map of its cs2cs Mercator coordinates
between the rectangle's corners (first corner at the bottom left, second at the top
right, one scale for both axes that fits the size asked for), within 0.05 px. The
points are the B records of two IGC flights of the shared test data, each under
rectangles of its extent with margins, in both corner orders and in a tall and a
wide image; a southern-western and a polar rectangle take synthetic points."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-view")
TESTDATA = os.environ["ZARVO_TESTDATA"]
TOLERANCE = 0.05


def igc_points(path):
    """LON LAT texts of the B records (DDMMmmm N/S, DDDMMmmm E/W)."""
    points = []
    with open(path, encoding="latin-1") as f:
        for line in f:
            if not line.startswith("B") or len(line) < 24:
                continue
            lat = int(line[7:9]) + int(line[9:14]) / 60000.0
            lon = int(line[15:18]) + int(line[18:23]) / 60000.0
            if line[14] == "S":
                lat = -lat
            if line[23] == "W":
                lon = -lon
            points.append((lon, lat))
    return points


def cs2cs(points, target):
    text = "".join(f"{lon:.9f} {lat:.9f}\n" for lon, lat in points)
    out = subprocess.run(["cs2cs", "-f", "%.6f", "+proj=longlat", "+datum=WGS84", "+to"] + target.split(),
                         input=text, capture_output=True, text=True, check=True).stdout
    return [tuple(float(v) for v in l.split()[:2]) for l in out.splitlines()]


def blank(rect, size, points):
    text = "".join(f"{lon:.9f} {lat:.9f}\n" for lon, lat in points)
    p = subprocess.run([RUNNER, "blank", "--rect", ",".join(f"{v:.9f}" for v in rect), "--size", size],
                       input=text, capture_output=True, text=True)
    check(p.returncode == 0, f"blank {rect} {size}: {p.stderr}")
    lines = p.stdout.splitlines()
    proj = lines[0].split(" ", 1)[1]
    image = tuple(int(v) for v in lines[1].split()[1:])
    pixels = [tuple(float(v) for v in l.split()) for l in lines[2:]]
    return proj, image, pixels


def compare(name, rect, size, points):
    proj, image, pixels = blank(rect, size, points)
    geographic = not proj.startswith("Mercator")
    target = "+proj=longlat +datum=WGS84" if geographic else "+proj=merc +ellps=WGS84"
    corners = cs2cs([(rect[0], rect[1]), (rect[2], rect[3])], target)
    plane = cs2cs(points, target)
    (x1, y1), (x2, y2) = corners
    w, h = (float(v) for v in size.split("x"))
    scale = min(w / abs(x2 - x1), h / abs(y2 - y1))
    width, height = abs(x2 - x1) * scale, abs(y2 - y1) * scale
    # The sides are truncated: a side of an exact number of pixels may come either way.
    for got, side in zip(image, (width, height)):
        check(int(side - 1e-6) <= got <= int(side + 1e-6), f"{name}: image {image}, expected {width:.3f} x {height:.3f}")
    check(len(pixels) == len(points), f"{name}: {len(pixels)} pixels for {len(points)} points")
    worst = 0.0
    for (x, y), (px, py) in zip(plane, pixels):
        ex = (x - x1) / (x2 - x1) * width
        ey = (y2 - y) / (y2 - y1) * height
        worst = max(worst, abs(px - ex), abs(py - ey))
    check(worst <= TOLERANCE, f"{name}: worst pixel difference {worst:.4f} px")
    print(f"{name}: {proj}, image {image[0]}x{image[1]}, {len(points)} points, worst {worst:.2e} px")
    return geographic


def extent(points, margin):
    lons = [p[0] for p in points]
    lats = [p[1] for p in points]
    return (min(lons) - margin, min(lats) - margin, max(lons) + margin, max(lats) + margin)


for flight in ("gpsbabel/27GLQKF3.igc", "flights/tri.igc"):
    points = igc_points(os.path.join(TESTDATA, flight))
    check(len(points) > 100, f"{flight}: {len(points)} fixes")
    r = extent(points, 0.01)
    compare(f"{flight} wide", r, "1920x1080", points)
    compare(f"{flight} tall", r, "300x2000", points)
    compare(f"{flight} reversed corners", (r[2], r[3], r[0], r[1]), "1000x1000", points)

south = [(-70.5 + 0.01 * i, -33.6 + 0.004 * (i % 17)) for i in range(200)]
check(not compare("south-west", extent(south, 0.05), "2000x1500", south), "south-west is Mercator")
polar = [(15 + 0.05 * i, 75 + 0.02 * (i % 50)) for i in range(100)]
check(compare("polar", extent(polar, 0.1), "800x800", polar), "a polar rectangle is Lat/Long")

# Bad input is refused with an error and no output.
for args in (["--rect", "1,41,3", "--size", "10x10"], ["--rect", "1,41,3,42", "--size", "0x10"],
             ["--rect", "1,95,3,42", "--size", "10x10"], ["--size", "10x10"]):
    p = subprocess.run([RUNNER, "blank"] + args, capture_output=True, text=True)
    check(p.returncode == 1 and p.stderr.startswith("error: ") and not p.stdout, f"blank {args} refused")
p = subprocess.run([RUNNER, "blank", "--rect", "1,41,3,42", "--size", "100x100"], input="2 x\n",
                   capture_output=True, text=True)
check(p.returncode == 1 and "bad line" in p.stderr, "a line without two numbers is refused")

finish()
