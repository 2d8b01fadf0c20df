"""zarvo-view print and overview.

A tiled print of tri.igc gives a PDF whose page count (pdfinfo) is the columns x
rows printed, and pdftoppm's first page shows the track. The overview draws the
view rectangle in red where it prints it; a view fitted to the data covers more
than the whole picture and has none."""

import os
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]
RUNNER = os.path.join(BIN, "zarvo-view")
TRI = os.path.join(os.environ["ZARVO_TESTDATA"], "flights", "tri.igc")
RECT = "5.8302,45.2755,5.9149,45.3203"


def corre(*args):
    p = subprocess.run([RUNNER, *args], capture_output=True, text=True)
    check(p.returncode == 0, f"{args[0]}: {p.stderr}")
    return {l.partition(" ")[0]: l.partition(" ")[2] for l in p.stdout.splitlines()}


def imprime(carpeta):
    pdf = os.path.join(carpeta, "tri.pdf")
    v = corre("print", "--rect", RECT, "--scale", "25000", "--tiles", TRI, pdf)
    columnas, filas = (int(x) for x in v["pages"].split())
    check(columnas * filas > 1, f"tiled pages {columnas} x {filas}")
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    paginas = int(next(l.split()[1] for l in info.splitlines() if l.startswith("Pages:")))
    check(paginas == columnas * filas, f"pdf pages {paginas}, printed {columnas} x {filas}")
    subprocess.run(["pdftoppm", "-r", "40", "-f", "1", "-l", "1", "-png", pdf, os.path.join(carpeta, "p")],
                   check=True)
    png = next(os.path.join(carpeta, f) for f in os.listdir(carpeta) if f.startswith("p") and f.endswith(".png"))
    a = np.array(Image.open(png).convert("RGB")).astype(int)
    rojos = (a[:, :, 0] > 150) & (a[:, :, 1] < 100) & (a[:, :, 2] < 100)
    check(rojos.sum() > 30, f"the track on the first page: {rojos.sum()} red pixels")


def vista_total(carpeta):
    png = os.path.join(carpeta, "ov.png")
    ajustada = corre("overview", TRI, png)
    check(ajustada["view"] == "none", f"fitted view: {ajustada['view']}")
    v = corre("overview", "--box", "300x300", "--cmd", "101,101", TRI, png)
    x, y, w, h = (int(n) for n in v["view"].split())
    px, py, pw, ph = (int(n) for n in v["picture"].split())
    check((px, py) == (0, 0) and max(pw, ph) == 300, f"picture fitted into the box: {v['picture']}")
    a = np.array(Image.open(png).convert("RGB")).astype(int)
    rojo = (a[:, :, 0] > 200) & (a[:, :, 1] < 60) & (a[:, :, 2] < 60)
    check(rojo[y, x:x + w].mean() > 0.9 and rojo[y:y + h, x].mean() > 0.9, "red rectangle at the view")
    check(not rojo[y + 3:y + h - 3, x + 3:x + w - 3].any(), "nothing red inside the rectangle")


def main():
    with tempfile.TemporaryDirectory() as carpeta:
        imprime(carpeta)
        vista_total(carpeta)
    finish()


main()
