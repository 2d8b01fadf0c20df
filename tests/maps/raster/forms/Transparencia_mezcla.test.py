#!/usr/bin/env python3
"""The transparency dialog over two charts of the same area: at 5 of 10 the view is
the blend at alpha 127 of the view at 0 (front chart opaque) and at 10 (front chart
gone), within 2 per channel; the front chart becomes the only translucent one."""

import os
import tempfile

import numpy as np
from PIL import Image

from formas_prueba import check, drive, finish, two_charts

with tempfile.TemporaryDirectory() as d:
    a, b = two_charts(d)
    shots = [os.path.join(d, f"r{n}.png") for n in (0, 5, 10)]
    out = drive("TForm_Transparencia", "--open", b, "--open", a, f"render:{shots[0]}", "slide:TrackBarTransp=5",
                f"render:{shots[1]}", "slide:TrackBarTransp=10", f"render:{shots[2]}", "slide:TrackBarTransp=5")
    check("chart 0: opacity 0.500 translucent 1" in out and "chart 1: opacity 1.000 translucent 0" in out,
          f"opacity after the slider: {out}")
    r0, r5, r10 = (Image.open(s).convert("RGB") for s in shots)
    expected = np.asarray(Image.blend(r10, r0, 127 / 255)).astype(int)
    got = np.asarray(r5).astype(int)
    check(np.asarray(r0).astype(int).std() > 10 and abs(np.asarray(r0).astype(int) - np.asarray(r10)).max() > 100,
          "the two charts differ on the view")
    check(abs(expected - got).max() <= 2, f"blend off by {abs(expected - got).max()}")
    # Back at the top the chart is opaque again and no longer translucent.
    out = drive("TForm_Transparencia", "--open", b, "--open", a, "slide:TrackBarTransp=3", "slide:TrackBarTransp=0")
    check("chart 0: opacity 1.000 translucent 0" in out, f"slider at the top: {out}")
finish()
