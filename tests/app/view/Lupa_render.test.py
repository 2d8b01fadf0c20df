"""zarvo-view magnifier against zarvo-view render.

The magnifier frame of tri.igc at a pointer P equals, in at least 99 % of its
pixels (the cross-hair's row and column left out), the crop around 2P of a render
twice the size at half the metres per pixel with the same centre; a pixel counts as
equal when the render has its colour within 1 px, since the render centres its view
to whole pixels and so places the thin track lines at a sub-pixel offset of its
own. At least 98 % are equal without that allowance. The cross-hair
is the inverse of what lies under it. With the pointer at the view's corner the
part of the frame beyond the magnified picture is white and the cross-hair stays at
the frame's centre: at the lower right corner the scale bar shows in the upper left
quarter and the lower right quarter is white."""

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
ANCHO, ALTO, LADO = 400, 300, 120


def corre(*args):
    p = subprocess.run([RUNNER, *args], capture_output=True, text=True)
    check(p.returncode == 0, f"{args[0]}: {p.stderr}")
    valores = {}
    for linea in p.stdout.splitlines():
        clave, _, valor = linea.partition(" ")
        valores[clave] = valor
    return valores


def rgb(png):
    return np.array(Image.open(png).convert("RGB")).astype(int)


def sin_cruz(a):
    m = np.ones(a.shape[:2], dtype=bool)
    m[LADO // 2, :] = False
    m[:, LADO // 2] = False
    return m


def main():
    px, py = 265, 130
    with tempfile.TemporaryDirectory() as carpeta:
        lupa_png = os.path.join(carpeta, "lupa.png")
        v = corre("magnifier", f"{px},{py}", "--frame", f"{LADO}x{LADO}", "--size", f"{ANCHO}x{ALTO}", TRI,
                  lupa_png)
        centro = ",".join(v["center"].split())
        grande_png = os.path.join(carpeta, "grande.png")
        corre("render", "--center", centro, "--mpp", str(float(v["mpp"]) / 2), "--size",
              f"{2 * ANCHO}x{2 * ALTO}", TRI, grande_png)
        esquina_png = os.path.join(carpeta, "esquina.png")
        corre("magnifier", f"{ANCHO},{ALTO}", "--frame", f"{LADO}x{LADO}", "--size", f"{ANCHO}x{ALTO}", TRI, esquina_png)
        lupa, grande, esquina = rgb(lupa_png), rgb(grande_png), rgb(esquina_png)

    x0, y0 = 2 * px - LADO // 2, 2 * py - LADO // 2
    recorte = grande[y0:y0 + LADO, x0:x0 + LADO]
    m = sin_cruz(lupa)
    exactos = (np.abs(lupa - recorte).sum(axis=2) <= 30) & m
    iguales = np.zeros_like(exactos)
    for dy in (-1, 0, 1):
        for dx in (-1, 0, 1):
            vecino = grande[y0 + dy:y0 + dy + LADO, x0 + dx:x0 + dx + LADO]
            iguales |= np.abs(lupa - vecino).sum(axis=2) <= 30
    iguales &= m
    parte = iguales.sum() / m.sum()
    print(f"magnifier pixels equal to the render: {exactos.sum() / m.sum():.4f} exactly, {parte:.4f} within 1 px")
    check(parte >= 0.99, f"equal pixels {parte:.4f}")
    # The magnifier puts the centre exactly where the view has it; what still differs
    # is the render's own centring, which keeps whole pixels.
    check(exactos.sum() / m.sum() >= 0.98, f"exactly equal pixels {exactos.sum() / m.sum():.4f}")
    # Something is drawn there: the track crosses the frame.
    check(((np.abs(lupa - 255).sum(axis=2) > 60) & m).sum() > 200, "the magnifier shows the track")
    # The cross-hair inverts what lies under it: black over the white ground.
    fila, columna = lupa[LADO // 2, :], lupa[:, LADO // 2]
    blancos_f, blancos_c = recorte[LADO // 2, :].min(axis=1) == 255, recorte[:, LADO // 2].min(axis=1) == 255
    check((fila[blancos_f] == 0).mean() > 0.9, "cross-hair row inverted")
    check((columna[blancos_c] == 0).mean() > 0.9, "cross-hair column inverted")

    # Corner pointer: the lower right quarter lies beyond the picture.
    m = sin_cruz(esquina)
    dentro, fuera = esquina[:LADO // 2, :LADO // 2], esquina[LADO // 2 + 1:, LADO // 2 + 1:]
    check((fuera == 255).all(), "white beyond the magnified picture")
    check((np.abs(dentro - 255).sum(axis=2) > 60).sum() > 50, "the scale bar inside the picture")
    check((esquina[LADO // 2, LADO // 2 + 1:] == 0).all(), "cross-hair row at the centre")
    check((esquina[LADO // 2 + 1:, LADO // 2] == 0).all(), "cross-hair column at the centre")
    finish()


main()
