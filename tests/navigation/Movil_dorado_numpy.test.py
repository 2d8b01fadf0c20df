"""The golden picture of the moving object (golden/movil.png, what Test_pinta_movil
compares with) against numpy: drawn at 2 px a metre and centred on the object, it
shows the fixed ring of 30 m and the two variable rings of 60 m steps (60 and 120 m)
as circles of 60, 120 and 240 px round the picture's centre, each drawn all round
where it is in the picture, and no ring between them; the heading line runs from the
object at 30 degrees from north. A golden copy wrong from the start fails."""

import os
import sys

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from comprobaciones import check, finish  # noqa: E402

imagen = np.array(Image.open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "golden", "movil.png"))
                  .convert("RGB")).astype(int)
alto, ancho, _ = imagen.shape
cx, cy = ancho / 2, alto / 2
# The rings and the heading line are thin grey-black lines.
gris = (imagen.sum(axis=2) < 500) & (np.abs(imagen[..., 0] - imagen[..., 2]) < 40)
ys, xs = np.nonzero(gris)
dx, dy = xs + 0.5 - cx, ys + 0.5 - cy
r = np.hypot(dx, dy)
rumbo = np.degrees(np.arctan2(dx, -dy)) % 360


def en_vista(radio, angulo):
    x = cx + radio * np.sin(np.radians(angulo))
    y = cy - radio * np.cos(np.radians(angulo))
    return 2 <= x < ancho - 2 and 2 <= y < alto - 2


for radio in (60, 120, 240):
    sectores = [a for a in range(0, 360, 3) if en_vista(radio, a + 1.5)]
    con = {int(a) // 3 * 3 for a in rumbo[np.abs(r - radio) <= 2]}
    cubiertos = len([a for a in sectores if a in con]) / len(sectores)
    print(f"ring of {radio} px: drawn in {cubiertos:.3f} of its sectors in view")
    check(cubiertos >= 0.9, f"ring of {radio} px drawn in {cubiertos:.3f} of its sectors")
for radio in (90, 180):
    n = (np.abs(r - radio) <= 2).sum()
    check(n < 60, f"{n} px of a ring of {radio} px")
# The heading line: from the object outwards along 30 degrees.
linea = (r > 30) & (r < 115) & (np.abs(rumbo - 30) < 3)
check(linea.sum() >= 60, f"heading line at 30 degrees: {linea.sum()} px")
finish()
