"""zarvo-exchange preview against gpsbabel's reading of the same flights.

- tri.igc and 27GLQKF3.igc at 230 pixels: the box of the drawn pixels has the shape
  of the flight's extent in Mercator as gpsbabel reads the points (within 4 px on
  the shorter side) and is centred in the picture (within 3 px).
- A flight of 12,000 points (more than the element's highlight paint takes) is drawn.
- A file whose extension names no element type, and a damaged IGC file, give the
  plain background."""

import csv
import io
import math
import os
import subprocess
import sys
import tempfile

from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-exchange")
TESTDATA = os.environ.get("ZARVO_TESTDATA", os.path.join(os.path.dirname(__file__), "../../../shared/testdata"))
TMP = tempfile.mkdtemp(prefix="zarvo_vista_previa_")
LADO = 230


def preview(path):
    out = os.path.join(TMP, os.path.basename(path) + ".png")
    p = subprocess.run([RUNNER, "preview", path, out, "--size", str(LADO)], capture_output=True, text=True)
    check(p.returncode == 0, f"preview {path}: exit {p.returncode} {p.stderr}")
    return p.stdout.strip(), out


def extent_mercator(path):
    p = subprocess.run(["gpsbabel", "-t", "-i", "igc", "-f", path, "-o", "unicsv", "-F", "-"], capture_output=True,
                       text=True, check=True)
    rows = list(csv.DictReader(io.StringIO(p.stdout)))
    xs = [math.radians(float(r["Longitude"])) for r in rows]
    ys = [math.log(math.tan(math.pi / 4 + math.radians(float(r["Latitude"])) / 2)) for r in rows]
    return max(xs) - min(xs), max(ys) - min(ys)


def drawn_box(png):
    img = Image.open(png).convert("RGB")
    fondo = img.getpixel((0, 0))
    w, h = img.size
    pix = img.load()
    xs = [x for x in range(w) for y in range(h) if pix[x, y] != fondo]
    ys = [y for y in range(h) for x in range(w) if pix[x, y] != fondo]
    check(xs, f"{png}: nothing drawn")
    return min(xs), min(ys), max(xs), max(ys)


for name in ("flights/tri.igc", "gpsbabel/27GLQKF3.igc"):
    path = os.path.join(TESTDATA, name)
    salida, png = preview(path)
    check(salida.startswith("final "), f"{name}: {salida}")
    ew, eh = extent_mercator(path)
    x0, y0, x1, y1 = drawn_box(png)
    bw, bh = x1 - x0 + 1, y1 - y0 + 1
    # The longer side of the extent fixes the scale; the other side must follow.
    if ew / eh >= bw / bh:
        esperado, medido = bw * eh / ew, bh
    else:
        esperado, medido = bh * ew / eh, bw
    check(abs(esperado - medido) <= 4, f"{name}: box {bw}x{bh}, extent shape wants {esperado:.1f} for {medido}")
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    check(abs(cx - (LADO - 1) / 2) <= 3 and abs(cy - (LADO - 1) / 2) <= 3, f"{name}: box centred at {cx},{cy}")

largo = os.path.join(TMP, "largo.igc")
with open(largo, "w") as f:
    f.write("AXXX001\r\nHFDTE030724\r\n")
    for i in range(12000):
        f.write("B%02d%02d%02d46%05dN006%05dEA0080000800\r\n" % (i // 3600, i // 60 % 60, i % 60, i, i))
salida, png = preview(largo)
check(salida.startswith("final "), f"largo.igc: {salida}")
x0, y0, x1, y1 = drawn_box(png)
check(x1 - x0 > 100 and y1 - y0 > 100, f"largo.igc: drawn box {x0},{y0} {x1},{y1}")

for name, text in (("notes.zzz", "no element type\n"), ("broken.igc", "garbage\n")):
    path = os.path.join(TMP, name)
    with open(path, "w") as f:
        f.write(text)
    salida, _ = preview(path)
    check(salida == "background plain", f"{name}: {salida}")

finish()
