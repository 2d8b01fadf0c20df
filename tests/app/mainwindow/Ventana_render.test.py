"""zarvo-ui window against zarvo-view render.

tri.igc on the command line of the main form, whose map is 900x500 (the menu bar
keeps the form wider than the map of a small size): the map frame's front buffer
equals the headless render of the same file at that size in at least 99 % of its
pixels, the map has the size asked for, and both runs print the same view state."""

import os
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]
TRI = os.path.join(os.environ["ZARVO_TESTDATA"], "flights", "tri.igc")
TAMANO = "900x500"


def corre(args):
    p = subprocess.run(args, capture_output=True, text=True, timeout=300)
    check(p.returncode == 0, f"{args[1]}: {p.stderr}")
    return p.stdout.splitlines()


with tempfile.TemporaryDirectory() as tmp:
    ventana_png = os.path.join(tmp, "ventana.png")
    render_png = os.path.join(tmp, "render.png")
    ventana = corre([os.path.join(BIN, "zarvo-ui"), "window", "--size", TAMANO, TRI, "--png", ventana_png])
    render = corre([os.path.join(BIN, "zarvo-view"), "render", "--size", TAMANO, TRI, render_png])
    check(ventana[:1] == ["map 900 500"], f"map line: {ventana[:1]}")
    check(ventana[1:] == render, f"state differs:\n{ventana[1:]}\n{render}")
    a = np.asarray(Image.open(ventana_png).convert("RGB"), dtype=np.int16)
    b = np.asarray(Image.open(render_png).convert("RGB"), dtype=np.int16)
    check(a.shape == b.shape, f"sizes {a.shape} {b.shape}")
    if a.shape == b.shape:
        iguales = np.mean(np.all(a == b, axis=2))
        check(iguales >= 0.99, f"only {iguales:.4f} of the pixels equal")
        # The track is there: the picture is not one colour.
        check(len(np.unique(a.reshape(-1, 3), axis=0)) > 1, "the window shows a blank map")

finish()
