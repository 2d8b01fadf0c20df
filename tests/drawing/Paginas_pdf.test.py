#!/usr/bin/env python3
"""Printed pages through `zarvo-draw pages` beside poppler and PROJ: at 1:25000 on
A4 at 300 dpi, pdfinfo counts NX x NY A4 pages in the PDF; neighbouring pages share
their corners within a printer pixel (and the single precision of positions); by cs2cs a page spans 0.21 m x 25000 (and
0.297 m x 25000) within 0.5 %; wide paper and A3 swap and grow the page; a scale of
-1 gives one page fitted to the area."""

import math
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]
DRAW = os.path.join(BIN, "zarvo-draw")
UTM31 = "+proj=utm +zone=31 +datum=WGS84"
SCALE, DPI = 25000, 300
PIXEL_M = 0.0254 / DPI * SCALE


def pages(*args):
    out = subprocess.run([DRAW, "pages", "--proj", "UTM31N", "--area", "2.0,41.5,2.15,41.6", "--scale",
                          str(SCALE), "--dpi", str(DPI), *args], capture_output=True, text=True, check=True).stdout
    lines = out.splitlines()
    _, nx, ny, w, h = lines[0].split()
    result = []
    for line in lines[1:]:
        f = line.split()
        values = [float(v) for v in f[2:]]
        result.append([(values[i], values[i + 1]) for i in range(0, 10, 2)])
    return int(nx), int(ny), int(w), int(h), result


def utm(points):
    text = "".join(f"{lon:.9f} {lat:.9f}\n" for lon, lat in points)
    out = subprocess.run(["cs2cs", "-f", "%.4f", "+proj=longlat", "+datum=WGS84", "+to"] + UTM31.split(),
                         input=text, capture_output=True, text=True, check=True).stdout
    return [tuple(float(v) for v in line.split()[:2]) for line in out.splitlines()]


def dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


with tempfile.TemporaryDirectory() as tmp:
    pdf = os.path.join(tmp, "pages.pdf")
    nx, ny, w, h, found = pages("--several", "--pdf", pdf)
    check(nx * ny == len(found) and nx >= 2 and ny >= 2, f"{nx} x {ny} pages, {len(found)} listed")
    check(abs(w - 2480) <= 1 and abs(h - 3508) <= 1, f"an A4 page at 300 dpi is {w} x {h} pixels")
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    count = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
    size = re.search(r"^Page size:\s+([\d.]+) x ([\d.]+) pts(.*)$", info, re.M)
    check(count == nx * ny, f"pdfinfo counts {count} pages, {nx * ny} expected")
    check(size and abs(float(size.group(1)) - 595.28) < 1 and abs(float(size.group(2)) - 841.89) < 1,
          f"A4 pages: {size.group(0) if size else info}")

    corners = [utm(p[1:]) for p in found]
    worst = 0.0
    for k, c in enumerate(corners):
        i, j = divmod(k, nx)
        ul, ur, lr, ll = c
        check(abs(dist(ul, ur) / (0.21 * SCALE) - 1) < 0.005, f"page {k + 1} is {dist(ul, ur):.1f} m wide")
        check(abs(dist(ul, ll) / (0.297 * SCALE) - 1) < 0.005, f"page {k + 1} is {dist(ul, ll):.1f} m high")
        if j + 1 < nx:
            right = corners[k + 1]
            worst = max(worst, dist(ur, right[0]), dist(lr, right[3]))
        if i + 1 < ny:
            below = corners[k + nx]
            worst = max(worst, dist(ll, below[0]), dist(lr, below[1]))
    # Positions are kept in single precision, about 0.4 m of latitude here; a page of an
    # odd width in pixels leaves one pixel between frames (integer halves).
    check(worst <= PIXEL_M + 0.5, f"neighbours share corners within a printer pixel ({worst:.2f} m)")
    print(f"{nx} x {ny} pages; corners of neighbours at most {worst:.2f} m apart (a pixel is {PIXEL_M:.2f} m)")
    png = os.path.join(tmp, "page")
    subprocess.run(["pdftoppm", "-r", "20", "-f", "1", "-l", "1", "-png", pdf, png], check=True)
    check(any(n.startswith("page") and n.endswith(".png") for n in os.listdir(tmp)), "the first page renders")

nx, ny, w, h, found = pages("--paper", "a3", "--wide")
check(abs(w - 4961) <= 3 and abs(h - 3508) <= 1 and nx * ny == len(found) == 1, f"wide A3: {w} x {h}, {nx} x {ny}")
nx, ny, w, h, found = pages("--several", "--wide")
check(w > h, "wide A4 pages")
c = utm(found[0][1:])
check(abs(dist(c[0], c[1]) / (0.297 * SCALE) - 1) < 0.005, "a wide page spans 0.297 m x 25000 across")
fit = subprocess.run([DRAW, "pages", "--proj", "UTM31N", "--area", "2.0,41.5,2.15,41.6", "--scale", "-1",
                      "--dpi", str(DPI), "--several"], capture_output=True, text=True, check=True).stdout
check(fit.splitlines()[0].startswith("pages 1 1 ") and len(fit.splitlines()) == 2, f"fit to paper: {fit}")

finish()
