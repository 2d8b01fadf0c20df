#!/usr/bin/env python3
"""The 16-bit rasterizer beside QPainter: `zarvo-draw raster16` draws a scene of
lines of 1 to 20 pixels at every 15 degrees (some clipped), discs and fills through
the rasterizer, `raster16 --qpainter` the same scene with QPainter (aliased, flat
caps) on an RGB16 image; at least 99 % of the pixels that either draws have the
same colour within one pixel in the other's picture."""

import os
import subprocess
import sys
import tempfile

import numpy
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402

BIN = sys.argv[1]
DRAW = os.path.join(BIN, "zarvo-draw")
WHITE = numpy.array([255, 255, 255])


def picture(path, *mode):
    subprocess.run([DRAW, "raster16", *mode, path], check=True, capture_output=True)
    return numpy.asarray(Image.open(path).convert("RGB"), dtype=numpy.int32)


def near_share(a, b):
    """The share of a's drawn pixels whose colour b has within one pixel."""
    h, w, _ = a.shape
    drawn = (a != WHITE).any(axis=2)
    found = numpy.zeros_like(drawn)
    padded = numpy.full((h + 2, w + 2, 3), -1000, dtype=numpy.int32)
    padded[1:-1, 1:-1] = b
    for dy in (0, 1, 2):
        for dx in (0, 1, 2):
            found |= numpy.abs(padded[dy:dy + h, dx:dx + w] - a).max(axis=2) == 0
    return (found & drawn).sum() / drawn.sum()


with tempfile.TemporaryDirectory() as tmp:
    ours = picture(os.path.join(tmp, "ours.png"))
    qt = picture(os.path.join(tmp, "qt.png"), "--qpainter")
check(ours.shape == qt.shape == (480, 640, 3), "both pictures are 640 x 480")
for name, a, b in (("rasterizer in QPainter's", ours, qt), ("QPainter's in the rasterizer's", qt, ours)):
    share = near_share(a, b)
    print(f"{name}: {100 * share:.2f} % within one pixel")
    check(share >= 0.99, f"{name} share {share:.4f} is at least 0.99")
exact = (numpy.abs(ours - qt).max(axis=2) == 0).mean()
print(f"identical pixels: {100 * exact:.2f} %")

finish()
